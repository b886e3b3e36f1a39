/*
 * Maps each OrderField to its dingdan column and a kind, and reads that field from an OrderRow as
 * a list value or an export cell. fieldSpec supplies the column and kind. Each of the readers
 * text, money, date and mark returns an empty value for fields outside its kind, so fieldValue and
 * fieldCell switch on the kind first and then call the matching reader. The list functions pair
 * fields with the captions each customer list shows, in display order.
 */
#include "core/customers/OrderFields.h"

#include "core/common/Dates.h"

#include <algorithm>

namespace studio::customers {
namespace {

using orders::OrderRow;
using F = OrderField;

// The dingdan column name and value kind behind one OrderField.
struct FieldSpec {
    const char* column;
    FieldKind kind;
};

// The one table of column names and kinds. Shot reads the fuwurenyuanend column. Xuanpianzhangshu
// is a Number although the row keeps it as text.
FieldSpec fieldSpec(OrderField field) {
    switch (field) {
        case F::Kehuid:
            return {"kehuid", FieldKind::Number};
        case F::Sgid:
            return {"sgid", FieldKind::Text};
        case F::Member:
            return {"member", FieldKind::Text};
        case F::Namev:
            return {"namev", FieldKind::Text};
        case F::Name:
            return {"name", FieldKind::Text};
        case F::Taoxiname:
            return {"taoxiname", FieldKind::Text};
        case F::Jiage:
            return {"jiage", FieldKind::Money};
        case F::Jiehundate:
            return {"jiehundate", FieldKind::Date};
        case F::Vtel:
            return {"vtel", FieldKind::Text};
        case F::Vpostb:
            return {"vpostb", FieldKind::Text};
        case F::Tel:
            return {"tel", FieldKind::Text};
        case F::Npostb:
            return {"npostb", FieldKind::Text};
        case F::Addr:
            return {"addr", FieldKind::Text};
        case F::Vaddr:
            return {"vaddr", FieldKind::Text};
        case F::Nwork:
            return {"nwork", FieldKind::Text};
        case F::Yuyuedate:
            return {"yuyuedate", FieldKind::Date};
        case F::Paizhaodate:
            return {"paizhaodate", FieldKind::Date};
        case F::Xunpiandate:
            return {"xunpiandate", FieldKind::Date};
        case F::Qujiandate:
            return {"qujiandate", FieldKind::Date};
        case F::Xuanpianzhangshu:
            return {"xuanpianzhangshu", FieldKind::Number};
        case F::Dingjin:
            return {"dingjin", FieldKind::Money};
        case F::Pzsk:
            return {"pzsk", FieldKind::Money};
        case F::Xpsk:
            return {"xpsk", FieldKind::Money};
        case F::Qjsk:
            return {"qjsk", FieldKind::Money};
        case F::Fuzeren:
            return {"fuzeren", FieldKind::Text};
        case F::Gsid:
            return {"gsid", FieldKind::Text};
        case F::Qiankuan:
            return {"qiankuan", FieldKind::Money};
        case F::Pzskr:
            return {"pzskr", FieldKind::Text};
        case F::Er:
            return {"er", FieldKind::Text};
        case F::Yyend:
            return {"yyend", FieldKind::Mark};
        case F::Shot:
            return {"fuwurenyuanend", FieldKind::Mark};
        case F::Xpend:
            return {"xpend", FieldKind::Mark};
        case F::Qjend:
            return {"qjend", FieldKind::Mark};
    }
    // Reached only for a value outside the enum, which then behaves like kehuid.
    return {"kehuid", FieldKind::Number};
}

// The text member of the row for text and count fields. Every other field gives an empty string,
// including Kehuid, which callers handle before calling this.
QString text(const OrderRow& r, OrderField field) {
    switch (field) {
        case F::Sgid:
            return r.sgid;
        case F::Member:
            return r.member;
        case F::Namev:
            return r.namev;
        case F::Name:
            return r.name;
        case F::Taoxiname:
            return r.taoxiname;
        case F::Vtel:
            return r.vtel;
        case F::Vpostb:
            return r.vpostb;
        case F::Tel:
            return r.tel;
        case F::Npostb:
            return r.npostb;
        case F::Addr:
            return r.addr;
        case F::Vaddr:
            return r.vaddr;
        case F::Nwork:
            return r.nwork;
        case F::Xuanpianzhangshu:
            return r.xuanpianzhangshu;
        case F::Fuzeren:
            return r.fuzeren;
        case F::Gsid:
            return r.gsid;
        case F::Pzskr:
            return r.pzskr;
        case F::Er:
            return r.er;
        default:
            return QString();
    }
}

// The money member for the six money fields, and an empty Money for any other field.
Money money(const OrderRow& r, OrderField field) {
    switch (field) {
        case F::Jiage:
            return r.jiage;
        case F::Dingjin:
            return r.dingjin;
        case F::Pzsk:
            return r.pzsk;
        case F::Xpsk:
            return r.xpsk;
        case F::Qjsk:
            return r.qjsk;
        case F::Qiankuan:
            return r.qiankuan;
        default:
            return Money();
    }
}

// The date member for the five date fields, and a null QDate for any other field.
QDate date(const OrderRow& r, OrderField field) {
    switch (field) {
        case F::Jiehundate:
            return r.jiehundate;
        case F::Yuyuedate:
            return r.yuyuedate;
        case F::Paizhaodate:
            return r.paizhaodate;
        case F::Xunpiandate:
            return r.xunpiandate;
        case F::Qujiandate:
            return r.qujiandate;
        default:
            return QDate();
    }
}

// The four workflow marks. Any other field reads as unset.
bool mark(const OrderRow& r, OrderField field) {
    switch (field) {
        case F::Yyend:
            return r.yyend;
        case F::Shot:
            return r.shot;
        case F::Xpend:
            return r.xpend;
        case F::Qjend:
            return r.qjend;
        default:
            return false;
    }
}

// Turns a UTF-16 caption literal into a ListColumn.
ListColumn c(OrderField field, const char16_t* caption) {
    return {field, QString::fromUtf16(caption)};
}

}  // namespace

FieldKind fieldKind(OrderField field) {
    return fieldSpec(field).kind;
}

QString fieldColumn(OrderField field) {
    return QString::fromLatin1(fieldSpec(field).column);
}

// Kehuid is the only Number field held as a number. The other Number field falls through with the
// text fields and keeps its text, so a list sorts it as text.
QVariant fieldValue(const OrderRow& row, OrderField field) {
    if (field == F::Kehuid) return QVariant(row.kehuid);
    switch (fieldKind(field)) {
        case FieldKind::Money:
            // Money is held as its cent count, so a list sorts amounts numerically.
            return QVariant(money(row, field).cents());
        case FieldKind::Date:
            return QVariant(date(row, field));
        case FieldKind::Mark:
            return QVariant(mark(row, field));
        case FieldKind::Text:
        case FieldKind::Number:
            break;
    }
    return QVariant(text(row, field));
}

// Like fieldValue, but Number fields other than kehuid go through numberOrText so that a count
// exports as a number when its text allows it. Dates become their stored text, and a set mark
// becomes "√".
reports::TableCell fieldCell(const OrderRow& row, OrderField field) {
    using reports::TableCell;
    if (field == F::Kehuid) return TableCell::number(double(row.kehuid));
    switch (fieldKind(field)) {
        case FieldKind::Money:
            return TableCell::money(money(row, field));
        case FieldKind::Date:
            return TableCell(dates::toText(date(row, field)));
        case FieldKind::Mark:
            return TableCell(mark(row, field) ? QStringLiteral("√") : QString());
        case FieldKind::Number:
            return TableCell::numberOrText(text(row, field));
        case FieldKind::Text:
            break;
    }
    return TableCell(text(row, field));
}

// The first five columns, which stay fixed while the other band scrolls.
QList<ListColumn> customerBandColumns() {
    return {c(F::Kehuid, u"客户编号"), c(F::Sgid, u"手工编号"), c(F::Member, u"会员编号"),
            c(F::Namev, u"女宾姓名"), c(F::Name, u"男宾姓名")};
}

QList<ListColumn> otherBandColumns() {
    return {c(F::Taoxiname, u"套系名称"),   c(F::Jiage, u"套系价格"),
            c(F::Jiehundate, u"结婚时间"),  c(F::Vtel, u"女宾固定电话"),
            c(F::Vpostb, u"女宾手机"),      c(F::Tel, u"男宾固定电话"),
            c(F::Npostb, u"男宾手机"),      c(F::Addr, u"通信地址"),
            c(F::Nwork, u"工作单位"),       c(F::Yuyuedate, u"预约时间"),
            c(F::Paizhaodate, u"拍照时间"), c(F::Xunpiandate, u"选片时间"),
            c(F::Qujiandate, u"取件时间"),  c(F::Xuanpianzhangshu, u"选片张数"),
            c(F::Dingjin, u"预约收款"),     c(F::Pzsk, u"拍照收款"),
            c(F::Xpsk, u"选片收款"),        c(F::Qjsk, u"取件收款"),
            c(F::Fuzeren, u"制单人"),       c(F::Gsid, u"分店")};
}

// The package tab lists the groom before the bride, unlike the fixed band.
QList<ListColumn> packageColumns() {
    return {c(F::Kehuid, u"客户编号"),
            c(F::Sgid, u"手工编号"),
            c(F::Member, u"会员编号"),
            c(F::Name, u"男宾姓名"),
            c(F::Namev, u"女宾姓名"),
            c(F::Jiehundate, u"结婚时间"),
            c(F::Tel, u"男宾电话"),
            c(F::Addr, u"通信地址"),
            c(F::Npostb, u"男宾手机"),
            c(F::Nwork, u"工作单位"),
            c(F::Taoxiname, u"套系名称"),
            c(F::Jiage, u"套系价格"),
            c(F::Yuyuedate, u"预约时间"),
            c(F::Paizhaodate, u"拍照时间"),
            c(F::Xunpiandate, u"选片时间"),
            c(F::Qujiandate, u"取件时间"),
            c(F::Xuanpianzhangshu, u"选片张数"),
            c(F::Dingjin, u"预约收款"),
            c(F::Pzsk, u"拍照收款"),
            c(F::Xpsk, u"选片收款"),
            c(F::Qjsk, u"取件收款"),
            c(F::Fuzeren, u"制单人"),
            c(F::Gsid, u"分店")};
}

// Starts with 13 fixed columns and then appends the package columns whose field is not already
// present, keeping package order. Matching is by field, so an existing caption wins. Six package
// fields overlap (Kehuid, Sgid, Member, Name, Namev, Fuzeren), so 17 are appended and the list has
// 30 columns.
QList<ListColumn> arrearsColumns() {
    QList<ListColumn> columns = {
        c(F::Kehuid, u"客户编号"), c(F::Sgid, u"手工编号"),  c(F::Member, u"会员编号"),
        c(F::Name, u"男宾姓名"),   c(F::Namev, u"女宾姓名"), c(F::Yyend, u"预约"),
        c(F::Shot, u"拍照"),       c(F::Xpend, u"选片"),     c(F::Qjend, u"取件"),
        c(F::Qiankuan, u"欠款"),   c(F::Fuzeren, u"制单人"), c(F::Pzskr, u"拍照收款人"),
        c(F::Er, u"选片收款人")};
    // Then the package list's columns not shown yet.
    for (const ListColumn& p : packageColumns()) {
        // A linear scan is used because the lists hold only a few dozen columns.
        const bool shown = std::any_of(columns.begin(), columns.end(),
                                       [&](const ListColumn& a) { return a.field == p.field; });
        if (!shown) columns.append(p);
    }
    return columns;
}

// The spreadsheet's own 21 columns, captioned independently of the on-screen arrears tab.
QList<ListColumn> arrearsSheetColumns() {
    return {c(F::Kehuid, u"客户编号"),
            c(F::Sgid, u"手工编号"),
            c(F::Member, u"会员编号"),
            c(F::Name, u"男宾姓名"),
            c(F::Namev, u"女宾姓名"),
            c(F::Qiankuan, u"客户欠款"),
            c(F::Addr, u"通信地址"),
            c(F::Npostb, u"邮编"),
            c(F::Nwork, u"工作单位"),
            c(F::Tel, u"男宾电话"),
            c(F::Taoxiname, u"套系名称"),
            c(F::Jiage, u"套系价格"),
            c(F::Yuyuedate, u"预约时间"),
            c(F::Paizhaodate, u"拍照时间"),
            c(F::Xunpiandate, u"选片时间"),
            c(F::Qujiandate, u"取件时间"),
            c(F::Xuanpianzhangshu, u"选片张数"),
            c(F::Dingjin, u"预约收款"),
            c(F::Pzsk, u"拍照收款"),
            c(F::Xpsk, u"选片收款"),
            c(F::Qjsk, u"取件收款")};
}

// Four workflow-mark columns with numbered captions, followed by the arrears amount.
QList<ListColumn> statusColumns() {
    return {c(F::Kehuid, u"客户编号"),  c(F::Member, u"会员卡号"), c(F::Name, u"男宾姓名"),
            c(F::Namev, u"女宾姓名"),   c(F::Gsid, u"分店"),       c(F::Yyend, u"1预约"),
            c(F::Shot, u"2拍照"),       c(F::Xpend, u"3选片"),     c(F::Qjend, u"4取件"),
            c(F::Qiankuan, u"欠款金额")};
}

// Each name is followed by its own address: the bride's vaddr and the groom's addr.
QList<ListColumn> addressColumns() {
    return {c(F::Namev, u"女宾姓名"), c(F::Vaddr, u"女宾通信地址"), c(F::Name, u"男宾姓名"),
            c(F::Addr, u"男宾通信地址")};
}

}  // namespace studio::customers
