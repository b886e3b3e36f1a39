/*
 * Lists VIP members and stores each member's ID number and photo, with the photo kept in a
 * separate pictures database. Also works out points, the gift rebates redeemed against them, and
 * referral totals from orders. Points come from a member's summed payments divided by the
 * configured amount per point, and what remains is points minus the rebates' value.
 * saveRebateLines checks remaining points, required fields and the discount floor before it
 * replaces a member's rebate lines wholesale. rebatePrintData reads those stored lines back to
 * build the printed form.
 */
#include "core/customers/VipMembers.h"

#include "core/catalogue/Goods.h"
#include "core/common/Dates.h"
#include "core/customers/VipSettings.h"
#include "core/orders/GoodsLinesMoney.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QSqlQuery>

namespace studio::customers {
namespace {

// Reads columns 0–5 in the order kehuid, member, shenfenzheng, name, namev, tel. Any query passed
// here must select those first, as members and memberPoints do.
MemberRow memberAt(const QSqlQuery& q) {
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
            q.value(3).toString(),   q.value(4).toString(), q.value(5).toString()};
}

QString memberText(const QString& s) {
    return s.trimmed();
}

}  // namespace

QList<MemberRow> members(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select kehuid, member, shenfenzheng, name, namev, "
                                               "tel from member order by id"));
    QList<MemberRow> rows;
    while (q.next()) rows.append(memberAt(q));
    return rows;
}

QByteArray memberPhoto(const QSqlDatabase& pictures, const QString& card) {
    // Picks the highest-id photo row for the card, and gives an empty array when there is none.
    return sql::scalar(pictures,
                       QStringLiteral("select pic from pic where member = :m order by id desc"),
                       {{QStringLiteral(":m"), card}})
        .toByteArray();
}

Status saveMemberDetails(const QSqlDatabase& main, const QSqlDatabase& pictures,
                         const QString& card, const QString& shenfenzheng,
                         const QByteArray& photo) {
    // A blank card is refused before either database is touched.
    if (card.trimmed().isEmpty()) return Status::failure(QStringLiteral("请先选择会员！"));
    if (shenfenzheng.trimmed().size() > 20)
        return Status::failure(QStringLiteral("身份证号不能超过20个字符！"));
    {
        // The ID-number update commits on the main database before the photo is handled. A later
        // photo failure therefore does not undo it.
        Transaction t(main);
        sql::exec(main, QStringLiteral("update member set shenfenzheng = :s where member = :m"),
                  {{QStringLiteral(":s"), memberText(shenfenzheng)}, {QStringLiteral(":m"), card}});
        t.commit();
    }
    // An empty photo leaves any stored photo in place rather than clearing it.
    if (photo.isEmpty()) return Status::success();
    Transaction t(pictures);
    // Every earlier photo of the card is deleted before one new row is inserted, so a card keeps a
    // single photo.
    sql::exec(pictures, QStringLiteral("delete from pic where member = :m"),
              {{QStringLiteral(":m"), card}});
    sql::exec(pictures, QStringLiteral("insert into pic (member, pic) values (:m, :p)"),
              {{QStringLiteral(":m"), card}, {QStringLiteral(":p"), photo}});
    t.commit();
    return Status::success();
}

QString noPointsRateMessage() {
    return QStringLiteral("请设置客户每消费多少元为1分，在[初始设置]-“升级为会员条件”里设置！");
}

PointsList memberPoints(const QSqlDatabase& db, const QString& card) {
    PointsList list;
    const auto rate = Money::tryParse(vipSettings(db).jifen.trimmed());
    // A missing, unparsable or non-positive rate sets the refusal. Rows are still listed, but
    // without points.
    if (!rate || rate->cents() <= 0) list.refusal = noPointsRateMessage();
    // Payments and rebates are summed per card apart, so neither multiplies the other.
    const bool one = !card.trimmed().isEmpty();
    // With no card, every payment row that has a non-empty member is summed per member. Members
    // with no payment rows are dropped by the join.
    const QString cardFilter =
        one ? QStringLiteral("member = :card") : QStringLiteral("coalesce(member, '') <> ''");
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select m.kehuid, m.member, m.shenfenzheng, m.name, m.namev, m.tel, s.total, "
            "(select coalesce(sum(cents(f.jiage) * cents(f.shuliang) / 100), 0) from fanli f "
            "where f.member = m.member) "
            "from member m join (select member, sum(cents(bukuan)) as total from sk where %1 "
            "group by member) s on s.member = m.member order by m.id")
            .arg(cardFilter),
        one ? sql::Binds{{QStringLiteral(":card"), card.trimmed()}} : sql::Binds{});
    while (q.next()) {
        MemberPoints p;
        p.member = memberAt(q);
        p.consumption = Money::fromCents(q.value(6).toLongLong());
        p.rebate = Money::fromCents(q.value(7).toLongLong());
        if (list.refusal.isEmpty()) {
            // Points are consumption over the rate, both in cents. For example, 250.00 paid at 10
            // per point gives 25000 / 1000 = 25 points.
            p.points = double(p.consumption.cents()) / double(rate->cents());
            // Remaining subtracts the rebate's money value directly from the points. With a 5.00
            // rebate, 25 points leaves 20.
            p.remaining = *p.points - p.rebate.toDouble();
        }
        list.rows.append(p);
    }
    return list;
}

QList<RebateLine> rebateLines(const QSqlDatabase& db, const QString& card) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select zspid3, kehuname, jiage, shuliang, ren, date1, "
                                           "pdf, qjf, mianji from fanli where member = :m "
                                           "order by id"),
                            {{QStringLiteral(":m"), card}});
    QList<RebateLine> lines;
    while (q.next()) {
        RebateLine l;
        l.zspid3 = q.value(0).toString();
        l.kehuname = q.value(1).toString();
        l.jiage = q.value(2).toString();
        l.shuliang = q.value(3).toString();
        l.ren = q.value(4).toString();
        // Keeps only the first ten characters of the stored date, i.e. the date part of a
        // date-time text.
        l.date1 = q.value(5).toString().left(10);
        l.pdf = q.value(6).toInt() != 0;
        l.qjf = q.value(7).toInt() != 0;
        l.mianji = q.value(8).toString();
        lines.append(l);
    }
    return lines;
}

Money rebateValue(const QList<RebateLine>& lines) {
    Money total;
    for (const RebateLine& l : lines)
        total += Money::parse(l.jiage).timesQuantity(Money::parse(l.shuliang).cents(), 100);
    return total;
}

RebateLine rebateLineFor(const QSqlDatabase& db, const QString& spid, const QDate& today) {
    RebateLine l;
    const auto g = catalogue::goods(db, spid);
    // An unknown goods id gives an empty line.
    if (!g) return l;
    l.zspid3 = g->spid;
    l.kehuname = g->spname;
    // The price is normalised through Money, so it is stored in Money's text form. The quantity
    // starts at one and the date at today.
    l.jiage = Money::parse(g->spjiage2).toString();
    l.shuliang = QStringLiteral("1");
    l.date1 = dates::toText(today);
    l.mianji = g->mianji;
    return l;
}

RebateOutcome saveRebateLines(const QSqlDatabase& db, const QString& card, double points,
                              const QList<RebateLine>& lines, const QString& dazhe,
                              bool negativeConfirmed) {
    // The small tolerance keeps rounding noise from counting as negative. When the user has
    // confirmed, negative remaining points are accepted.
    if (points - rebateValue(lines).toDouble() < -0.0000001 && !negativeConfirmed)
        return {RebateRefusal::NegativePoints,
                QStringLiteral("注意：剩余积分已经示负数拉!是否回去修改？")};
    // The first bad line refuses the whole save, before anything is deleted.
    for (const RebateLine& l : lines) {
        if (l.shuliang.trimmed().isEmpty() || l.jiage.trimmed().isEmpty() ||
            l.ren.trimmed().isEmpty())
            return {RebateRefusal::Incomplete, QStringLiteral("数量,价格,服务人员不能为空！")};
        // A price below the goods' floor for this discount level is refused.
        if (Money::parse(l.jiage) < orders::discountFloor(db, l.zspid3, dazhe))
            return {RebateRefusal::BelowDiscount, QStringLiteral("超出了打折权限，系统不接受！")};
    }
    Transaction t(db);
    // The card's old rebate lines are all deleted and the given list is inserted in their place.
    // An empty list therefore clears the card's rebates.
    sql::exec(db, QStringLiteral("delete from fanli where member = :m"),
              {{QStringLiteral(":m"), card}});
    sql::StatementCache cache(db);
    for (const RebateLine& l : lines)
        cache.exec(
            QStringLiteral("insert into fanli (zspid3, kehuname, jiage, shuliang, ren, date1, "
                           "pdf, qjf, mianji, member) values (:sp, :n, :j, :s, :r, :d, :p, "
                           ":q, :mj, :m)"),
            {{QStringLiteral(":sp"), l.zspid3},
             {QStringLiteral(":n"), l.kehuname},
             {QStringLiteral(":j"), Money::parse(l.jiage).toString()},
             {QStringLiteral(":s"), l.shuliang.trimmed()},
             {QStringLiteral(":r"), l.ren.trimmed()},
             {QStringLiteral(":d"), dates::dateOrNull(l.date1)},
             {QStringLiteral(":p"), sql::boolValue(l.pdf)},
             {QStringLiteral(":q"), sql::boolValue(l.qjf)},
             {QStringLiteral(":mj"), l.mianji},
             {QStringLiteral(":m"), card}});
    t.commit();
    return {};
}

QString pointsText(double points) {
    // Points are formatted through Money, which gives the same decimal text as money amounts.
    return Money::fromDouble(points).toString();
}

reports::ReportData rebatePrintData(const QSqlDatabase& db, const RebateHeader& header) {
    // The rebate part is read from the stored lines, not from unsaved edits, while the points come
    // from the caller's header.
    const QList<RebateLine> lines = rebateLines(db, header.member);
    const Money rebate = rebateValue(lines);
    reports::ReportData data;
    data.setText(QStringLiteral("namev"), header.namev);
    data.setText(QStringLiteral("name"), header.name);
    data.setText(QStringLiteral("tel"), header.tel);
    data.setText(QStringLiteral("shenfenzheng"), header.shenfenzheng);
    data.setText(QStringLiteral("member"), header.member);
    data.setText(QStringLiteral("jifen"), pointsText(header.points));
    data.setText(QStringLiteral("fanli"), rebate.toString());
    // The printed remaining points are header.points minus the stored rebate value, the same
    // subtraction memberPoints uses.
    data.setText(QStringLiteral("shengyujifen"), pointsText(header.points - rebate.toDouble()));
    reports::ReportDataSet set({QStringLiteral("kehuname"), QStringLiteral("jiage"),
                                QStringLiteral("shuliang"), QStringLiteral("ren")});
    for (const RebateLine& l : lines)
        set.addRow(QStringList{l.kehuname, l.jiage, l.shuliang, l.ren});
    data.setDataSet(QStringLiteral("fanli"), set);
    return data;
}

QList<ReferrerTotal> referrerTotals(const QSqlDatabase& db, const QDate& from, const QDate& to) {
    // Blank or whitespace-only referrers are left out. Value is price minus discount in cents,
    // summed per referrer, highest first. The day after to is an exclusive bound, so the whole
    // last day counts.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select tuijianren, count(*), sum(cents(jiage) - cents(dzjine)) as v "
                       "from dingdan where yuyuedate >= :from and yuyuedate < :until and "
                       "coalesce(trim(tuijianren), '') <> '' group by tuijianren "
                       "order by v desc, tuijianren"),
        {{QStringLiteral(":from"), dates::toText(from)},
         {QStringLiteral(":until"), dates::toText(to.addDays(1))}});
    QList<ReferrerTotal> rows;
    while (q.next())
        rows.append(
            {q.value(0).toString(), q.value(1).toInt(), Money::fromCents(q.value(2).toLongLong())});
    return rows;
}

QList<ReferredOrder> referredOrders(const QSqlDatabase& db, const QString& referrer) {
    // Lists every order of the referrer regardless of date, ordered by kehuid, with the booking
    // date cut to ten characters.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select tuijianren, kehuid, member, name, namev, "
                                           "taoxiname, jiage, dzjine, yuyuedate from dingdan "
                                           "where tuijianren = :t order by kehuid"),
                            {{QStringLiteral(":t"), referrer}});
    QList<ReferredOrder> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                     q.value(6).toString(), q.value(7).toString(), q.value(8).toString().left(10)});
    return rows;
}

}  // namespace studio::customers
