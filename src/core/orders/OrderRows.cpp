#include "core/orders/OrderRows.h"

#include "core/common/Dates.h"

#include <QSqlQuery>

namespace studio::orders {

QString orderRowColumns() {
    return QStringLiteral(
        "kehuid, member, sgid, gsid, name, tel, npostb, addr, nwork, namev, vtel, vpostb, "
        "jiehundate, yuyuedate, paizhaodate, xunpiandate, qujiandate, taoxiname, jiage, "
        "xuanpianzhangshu, dingjin, pzsk, xpsk, qjsk, fuzeren, er, fuwurenyuanend");
}

QList<OrderRow> readOrderRows(QSqlQuery& q) {
    QList<OrderRow> rows;
    while (q.next()) {
        int c = 0;
        auto text = [&] { return q.value(c++).toString(); };
        auto date = [&] { return dates::fromText(q.value(c++).toString()); };
        auto money = [&] { return Money::parse(q.value(c++).toString()); };
        OrderRow o;
        o.kehuid = q.value(c++).toLongLong();
        o.member = text();
        o.sgid = text();
        o.gsid = text();
        o.name = text();
        o.tel = text();
        o.npostb = text();
        o.addr = text();
        o.nwork = text();
        o.namev = text();
        o.vtel = text();
        o.vpostb = text();
        o.jiehundate = date();
        o.yuyuedate = date();
        o.paizhaodate = date();
        o.xunpiandate = date();
        o.qujiandate = date();
        o.taoxiname = text();
        o.jiage = money();
        o.xuanpianzhangshu = text();
        o.dingjin = money();
        o.pzsk = money();
        o.xpsk = money();
        o.qjsk = money();
        o.fuzeren = text();
        o.er = text();
        o.shot = q.value(c++).toInt() != 0;
        rows.append(o);
    }
    return rows;
}

}  // namespace studio::orders
