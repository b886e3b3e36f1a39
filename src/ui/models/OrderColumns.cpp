/*
 * Maps an order column name to its usual caption and to a builder that makes a column of the right
 * kind over OrderRow. A lookup table, built once on first use, pairs each known name with its
 * caption and a builder function; the builder takes the caption to show, so a caller can replace
 * it. orderColumnCaption reads only the caption, orderColumn runs the builder, and orderColumns
 * does this for each name in the given order. newPaymentModel builds its payment list directly
 * from the captions it is given.
 */
#include "ui/models/OrderColumns.h"

#include <QHash>

namespace studio::ui::models {
namespace {

using orders::OrderRow;
using C = Columns<OrderRow>;

// The caption is kept as a UTF-16 literal and is only turned into a QString when asked for; make
// receives the caption actually shown, which may not be this one.
struct Known {
    const char16_t* caption;
    OrderColumn (*make)(const QString& caption);
};

// The kind and field are template arguments, so each instance is a plain function pointer with no
// captures and fits in Known::make.
template <Kind kind, auto field>
OrderColumn of(const QString& caption) {
    return C::of(kind, caption, field);
}

const QHash<QString, Known>& known() {
    // A function-local static is built on the first call only and then shared by all later
    // lookups; the keys are the order column names.
    static const QHash<QString, Known> columns = {
        {QStringLiteral("kehuid"), {u"客户编号", of<Kind::Number, &OrderRow::kehuid>}},
        {QStringLiteral("member"), {u"会员卡号", of<Kind::Text, &OrderRow::member>}},
        {QStringLiteral("sgid"), {u"手工编号", of<Kind::Text, &OrderRow::sgid>}},
        {QStringLiteral("gsid"), {u"分店", of<Kind::Text, &OrderRow::gsid>}},
        {QStringLiteral("name"), {u"男宾姓名", of<Kind::Text, &OrderRow::name>}},
        {QStringLiteral("tel"), {u"男宾固定电话", of<Kind::Text, &OrderRow::tel>}},
        {QStringLiteral("npostb"), {u"男宾手机", of<Kind::Text, &OrderRow::npostb>}},
        {QStringLiteral("addr"), {u"通信地址", of<Kind::Text, &OrderRow::addr>}},
        {QStringLiteral("nwork"), {u"工作单位", of<Kind::Text, &OrderRow::nwork>}},
        {QStringLiteral("namev"), {u"女宾姓名", of<Kind::Text, &OrderRow::namev>}},
        {QStringLiteral("vtel"), {u"女宾固定电话", of<Kind::Text, &OrderRow::vtel>}},
        {QStringLiteral("vpostb"), {u"女宾手机", of<Kind::Text, &OrderRow::vpostb>}},
        {QStringLiteral("jiehundate"), {u"结婚时间", of<Kind::Date, &OrderRow::jiehundate>}},
        {QStringLiteral("yuyuedate"), {u"预约时间", of<Kind::Date, &OrderRow::yuyuedate>}},
        {QStringLiteral("paizhaodate"), {u"拍照时间", of<Kind::Date, &OrderRow::paizhaodate>}},
        {QStringLiteral("xunpiandate"), {u"选片时间", of<Kind::Date, &OrderRow::xunpiandate>}},
        {QStringLiteral("qujiandate"), {u"取件时间", of<Kind::Date, &OrderRow::qujiandate>}},
        {QStringLiteral("taoxiname"), {u"套系名称", of<Kind::Text, &OrderRow::taoxiname>}},
        {QStringLiteral("jiage"), {u"套系价格", of<Kind::Money, &OrderRow::jiage>}},
        {QStringLiteral("xuanpianzhangshu"),
         {u"选片张数", of<Kind::Number, &OrderRow::xuanpianzhangshu>}},
        {QStringLiteral("dingjin"), {u"预约收款", of<Kind::Money, &OrderRow::dingjin>}},
        {QStringLiteral("pzsk"), {u"套系补款", of<Kind::Money, &OrderRow::pzsk>}},
        {QStringLiteral("xpsk"), {u"选片收款", of<Kind::Money, &OrderRow::xpsk>}},
        {QStringLiteral("qjsk"), {u"取件收款", of<Kind::Money, &OrderRow::qjsk>}},
        {QStringLiteral("fuzeren"), {u"制单人", of<Kind::Text, &OrderRow::fuzeren>}},
        {QStringLiteral("er"), {u"二次制单", of<Kind::Text, &OrderRow::er>}},
        {QStringLiteral("fuwurenyuanend"),
         {u"拍照状态",
          [](const QString& c) {
              // This column has no field of its own: its text comes from the bool shot, where true
              // gives 已拍 and false gives 未拍.
              return C::text(c, [](const OrderRow& o) {
                  return o.shot ? QStringLiteral("已拍") : QStringLiteral("未拍");
              });
          }}},
    };
    return columns;
}

}  // namespace

QString orderColumnCaption(const QString& column) {
    const auto k = known().constFind(column);
    // An unknown name is its own caption, so "foo" gives "foo".
    return k == known().constEnd() ? column : QString::fromUtf16(k->caption);
}

OrderColumn orderColumn(const QString& column, const QString& caption) {
    const auto k = known().constFind(column);
    // An unknown name still yields a Text column under the given caption, but every cell is empty;
    // a list that names it keeps the same column count.
    if (k == known().constEnd()) return C::text(caption, [](const OrderRow&) { return QString(); });
    return k->make(caption);
}

OrderColumn orderColumn(const QString& column) {
    return orderColumn(column, orderColumnCaption(column));
}

QList<OrderColumn> orderColumns(const QStringList& columns) {
    QList<OrderColumn> list;
    for (const QString& c : columns) list.append(orderColumn(c));
    return list;
}

PaymentModel* newPaymentModel(const QStringList& captions, QObject* parent) {
    using orders::PaymentRow;
    using P = Columns<PaymentRow>;
    // QStringList::value gives an empty string past the end, so a list with fewer than four
    // captions gets empty headers rather than failing.
    QList<Column<PaymentRow>> columns = {P::number(captions.value(0), &PaymentRow::id),
                                         P::text(captions.value(1), &PaymentRow::item),
                                         P::money(captions.value(2), &PaymentRow::amount),
                                         P::date(captions.value(3), &PaymentRow::date)};
    // The employee column exists only when a fifth caption is given; four captions give four
    // columns.
    if (captions.size() > 4) columns.append(P::text(captions.value(4), &PaymentRow::employee));
    return new PaymentModel(columns, parent);
}

}  // namespace studio::ui::models
