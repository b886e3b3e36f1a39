/*
 * Maps the columns of order queries onto OrderRow fields by name. readers() holds one conversion
 * per known column and is built once. orderRowColumns lists those same names, so a select built
 * from it fills every field. readOrderRows looks each selected column up once per query and then
 * applies that plan to every row, skipping columns it does not know.
 */
#include "core/orders/OrderRows.h"

#include "core/common/Dates.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace studio::orders {
namespace {

using Reader = void (*)(OrderRow&, const QVariant&);

// Each instantiation binds one member pointer and becomes a plain function that fits Reader, so
// the table can store it without any captured state.
template <auto field>
void text(OrderRow& o, const QVariant& v) {
    o.*field = v.toString();
}
template <auto field>
void date(OrderRow& o, const QVariant& v) {
    o.*field = dates::fromText(v.toString());
}
template <auto field>
void flag(OrderRow& o, const QVariant& v) {
    // Any nonzero integer is true; a null, or text that converts to 0, is false.
    o.*field = v.toInt() != 0;
}
template <auto field>
void money(OrderRow& o, const QVariant& v) {
    o.*field = Money::parse(v.toString());
}

// How each column of an order fills its field.
const QHash<QString, Reader>& readers() {
    // A static local, built on the first call. Keys are lowercase because readOrderRows lowercases
    // field names before looking them up. The fuwurenyuanend column fills the field `shot`.
    static const QHash<QString, Reader> r = {
        {QStringLiteral("kehuid"),
         [](OrderRow& o, const QVariant& v) { o.kehuid = v.toLongLong(); }},
        {QStringLiteral("member"), text<&OrderRow::member>},
        {QStringLiteral("sgid"), text<&OrderRow::sgid>},
        {QStringLiteral("gsid"), text<&OrderRow::gsid>},
        {QStringLiteral("name"), text<&OrderRow::name>},
        {QStringLiteral("tel"), text<&OrderRow::tel>},
        {QStringLiteral("npostb"), text<&OrderRow::npostb>},
        {QStringLiteral("addr"), text<&OrderRow::addr>},
        {QStringLiteral("nwork"), text<&OrderRow::nwork>},
        {QStringLiteral("namev"), text<&OrderRow::namev>},
        {QStringLiteral("vtel"), text<&OrderRow::vtel>},
        {QStringLiteral("vpostb"), text<&OrderRow::vpostb>},
        {QStringLiteral("vaddr"), text<&OrderRow::vaddr>},
        {QStringLiteral("jiehundate"), date<&OrderRow::jiehundate>},
        {QStringLiteral("yuyuedate"), date<&OrderRow::yuyuedate>},
        {QStringLiteral("paizhaodate"), date<&OrderRow::paizhaodate>},
        {QStringLiteral("xunpiandate"), date<&OrderRow::xunpiandate>},
        {QStringLiteral("qujiandate"), date<&OrderRow::qujiandate>},
        {QStringLiteral("taoxiname"), text<&OrderRow::taoxiname>},
        {QStringLiteral("jiage"), money<&OrderRow::jiage>},
        {QStringLiteral("xuanpianzhangshu"), text<&OrderRow::xuanpianzhangshu>},
        {QStringLiteral("dingjin"), money<&OrderRow::dingjin>},
        {QStringLiteral("pzsk"), money<&OrderRow::pzsk>},
        {QStringLiteral("xpsk"), money<&OrderRow::xpsk>},
        {QStringLiteral("qjsk"), money<&OrderRow::qjsk>},
        {QStringLiteral("fuzeren"), text<&OrderRow::fuzeren>},
        {QStringLiteral("er"), text<&OrderRow::er>},
        {QStringLiteral("pzskr"), text<&OrderRow::pzskr>},
        {QStringLiteral("qiankuan"), money<&OrderRow::qiankuan>},
        {QStringLiteral("yyend"), flag<&OrderRow::yyend>},
        {QStringLiteral("xpend"), flag<&OrderRow::xpend>},
        {QStringLiteral("qjend"), flag<&OrderRow::qjend>},
        {QStringLiteral("fuwurenyuanend"),
         [](OrderRow& o, const QVariant& v) { o.shot = v.toInt() != 0; }},
    };
    return r;
}

}  // namespace

QString orderRowColumns() {
    QStringList columns = readers().keys();
    // QHash gives its keys in no fixed order, and sorting them makes the select list the same on
    // every call.
    columns.sort();
    return columns.join(QStringLiteral(", "));
}

QList<OrderRow> readOrderRows(QSqlQuery& q) {
    const QSqlRecord record = q.record();
    // One entry per result column, by position. Columns with no reader get nullptr and are
    // skipped. The plan is built once, not looked up again for each row.
    QList<Reader> plan;
    for (int c = 0; c < record.count(); ++c)
        plan << readers().value(record.fieldName(c).toLower(), nullptr);
    QList<OrderRow> rows;
    while (q.next()) {
        OrderRow o;
        for (int c = 0; c < plan.size(); ++c)
            if (plan[c]) plan[c](o, q.value(c));
        rows.append(std::move(o));
    }
    return rows;
}

}  // namespace studio::orders
