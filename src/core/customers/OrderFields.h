#pragma once

#include "core/orders/OrderRows.h"
#include "core/reports/XlsxExport.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace studio::customers {

// The order columns the customer lists show, sort and export.
enum class OrderField {
    Kehuid,
    Sgid,
    Member,
    Namev,
    Name,
    Taoxiname,
    Jiage,
    Jiehundate,
    Vtel,
    Vpostb,
    Tel,
    Npostb,
    Addr,
    Vaddr,
    Nwork,
    Yuyuedate,
    Paizhaodate,
    Xunpiandate,
    Qujiandate,
    Xuanpianzhangshu,
    Dingjin,
    Pzsk,
    Xpsk,
    Qjsk,
    Fuzeren,
    Gsid,
    Qiankuan,
    Pzskr,
    Er,
    Yyend,  // the four workflow marks
    Shot,   // fuwurenyuanend
    Xpend,
    Qjend,
};

enum class FieldKind { Text, Number, Money, Date, Mark };

FieldKind fieldKind(OrderField field);
// The column of dingdan the field shows.
QString fieldColumn(OrderField field);
// The value as a list holds it: text (QString), number (kehuid as a number, other
// counts as their text), money (cents, qint64), date (QDate), mark (bool).
QVariant fieldValue(const orders::OrderRow& row, OrderField field);
// The value as an exported cell: money and counts as numbers, a mark as "√".
reports::TableCell fieldCell(const orders::OrderRow& row, OrderField field);

// A column of a customer list: the field under its caption in that list.
struct ListColumn {
    OrderField field;
    QString caption;
};

// The lists of the customer query, each after its first column "序号":
// the fixed band "客户资料" and the scrolling band "客户其他资料（滚动）" of the
// number/name, stage and all-customer tabs;
QList<ListColumn> customerBandColumns();
QList<ListColumn> otherBandColumns();
// the package tab; the arrears tab; the arrears spreadsheet (21 columns, no 序号).
QList<ListColumn> packageColumns();
QList<ListColumn> arrearsColumns();
QList<ListColumn> arrearsSheetColumns();
// The customer status list (no 序号) and the address list.
QList<ListColumn> statusColumns();
QList<ListColumn> addressColumns();

}  // namespace studio::customers
