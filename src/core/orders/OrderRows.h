#pragma once

#include "core/common/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class QSqlQuery;

namespace studio::orders {

// One order as the order lists show it: search results, the day lists, the
// overdue list, the cancelled orders (td keeps the same columns).
struct OrderRow {
    qint64 kehuid = 0;
    QString member, sgid, gsid;
    QString name, tel, npostb, addr, nwork;  // groom
    QString namev, vtel, vpostb, vaddr;      // bride
    QDate jiehundate, yuyuedate, paizhaodate, xunpiandate, qujiandate;
    QString taoxiname;
    Money jiage;
    QString xuanpianzhangshu;
    Money dingjin, pzsk, xpsk, qjsk;
    QString fuzeren, er, pzskr;
    Money qiankuan;     // arrears as stored; text that is no amount reads 0
    bool shot = false;  // fuwurenyuanend: the shoot's staff are recorded
    bool yyend = false, xpend = false, qjend = false;  // booked, selection paid, picked up
};

// Every column an OrderRow holds, as a select list.
QString orderRowColumns();
// Every remaining row of a query over dingdan or td. A field whose column the query
// did not select stays empty: a list that shows few columns reads only those.
QList<OrderRow> readOrderRows(QSqlQuery& query);

}  // namespace studio::orders
