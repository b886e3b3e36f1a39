/*
 * Answers the staff performance statistics with one SQL statement per report, each limited to the
 * half-open period from ":from" up to but not including ":end". Money is summed inside the
 * database in cents through cents(), and sums of products of two amounts stay in cents × cents
 * until productSum rounds them once. Summary functions group per employee, and their detail
 * partners (packageOrders, goodsLines, serviceOrders, photographerSaleRows) list the rows behind
 * one group. The detail partners match a null name through coalesce, so a group without a name can
 * still be opened with an empty string. Column and condition text spliced into statements comes
 * only from constants in this file.
 */
#include "core/staff/Performance.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::staff {
namespace {

// Every statement here filters as "date >= :from and date < :end", so the end bound is excluded
// and consecutive periods never count a row twice.
sql::Binds periodBinds(const Period& p) {
    return {{QStringLiteral(":from"), p.fromText()}, {QStringLiteral(":end"), p.endText()}};
}

// The extra bind, such as the employee or code a detail list is filtered by, is appended after the
// two period binds.
sql::Binds periodBinds(const Period& p, const QString& key, const QVariant& value) {
    sql::Binds b = periodBinds(p);
    b.emplace_back(key, value);
    return b;
}

// Shows stored dates in one form; text that does not parse as a date is shown as stored rather
// than blanked.
QString dayText(const QVariant& stored) {
    const QString text = stored.toString();
    const QDate d = dates::fromText(text);
    return d.isValid() ? dates::toText(d) : text;
}

// Only for columns the statement already turned into whole cents with cents().
Money centsAt(const QSqlQuery& q, int column) {
    return Money::fromCents(q.value(column).toLongLong());
}

// Products of two amounts summed in cents × cents: one rounding, half away from
// zero, at the end.
Money productSum(qint64 centsTimesCents) {
    // Integer division truncates toward zero, so adding ±50 first rounds half away from zero: 0.5
    // × 0.25 gives 50 × 25 = 1250, and (1250 + 50) / 100 = 13 cents; for -1250 it is (-1250 - 50)
    // / 100 = -13.
    const qint64 half = centsTimesCents < 0 ? -50 : 50;
    return Money::fromCents((centsTimesCents + half) / 100);
}

// The returned column name is spliced into statements with arg(), so it must stay a fixed
// constant; the empty return is reached only by a value outside the enumeration.
QString roleColumn(ServiceRole role) {
    switch (role) {
        case ServiceRole::Photographer:
            return QStringLiteral("sheyingshi");
        case ServiceRole::MakeUp:
            return QStringLiteral("huazhuangshi");
        case ServiceRole::Assistant:
            return QStringLiteral("zaoxingshi");
        case ServiceRole::Retoucher:
            return QStringLiteral("houqi");
    }
    return {};
}

// Shared by rewards and penalties, whose statements must return name, reason, amount, date in that
// order: the amount (column 2) is parsed from its stored text and the date (column 3) normalised
// by dayText.
QList<RewardRow> rewardRows(const QSqlDatabase& db, const QString& statement,
                            const Period& period) {
    QSqlQuery q = sql::exec(db, statement, periodBinds(period));
    QList<RewardRow> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), dayText(q.value(3)),
                     Money::parse(q.value(2).toString())});
    return rows;
}

// The statement must return the name and a cent sum. The total is reset before reading, so no rows
// give an empty list and a zero total; total must not be null.
QList<finance::StaffTotal> staffTotals(const QSqlDatabase& db, const QString& statement,
                                       const sql::Binds& binds, Money* total) {
    QSqlQuery q = sql::exec(db, statement, binds);
    QList<finance::StaffTotal> list;
    *total = Money();
    while (q.next()) {
        const Money amount = centsAt(q, 1);
        list.append({q.value(0).toString(), amount});
        *total += amount;
    }
    return list;
}

}  // namespace

// Sums price and discount per fuzeren for orders booked in the period; PackagePerformance::actual
// takes the difference, and orders with a null fuzeren form one group of their own.
QList<PackagePerformance> packagePerformance(const QSqlDatabase& db, const Period& period) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select fuzeren, sum(cents(jiage)), sum(cents(dzjine)) "
                                           "from dingdan where yuyuedate >= :from and "
                                           "yuyuedate < :end group by fuzeren order by fuzeren"),
                            periodBinds(period));
    QList<PackagePerformance> rows;
    while (q.next()) rows.append({q.value(0).toString(), centsAt(q, 1), centsAt(q, 2)});
    return rows;
}

// The orders behind one packagePerformance row; an empty fuzeren opens the group of orders with
// none, since coalesce turns null into ''.
QList<PackageOrder> packageOrders(const QSqlDatabase& db, const Period& period,
                                  const QString& fuzeren) {
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select fuzeren, taoxiname, yuyuedate, jiage, dzjine from dingdan "
                                 "where yuyuedate >= :from and yuyuedate < :end and "
                                 "coalesce(fuzeren, '') = :who order by yuyuedate, kehuid"),
                  periodBinds(period, QStringLiteral(":who"), fuzeren));
    QList<PackageOrder> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), dayText(q.value(2)),
                     Money::parse(q.value(3).toString()), Money::parse(q.value(4).toString())});
    return rows;
}

// Rounds once per employee, not per line: two lines of 0.5 × 0.25 give 1250 + 1250 = 2500, so
// 0.25, where rounding each line would give 0.26.
QList<GoodsPerformance> goodsPerformance(const QSqlDatabase& db, const Period& period) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select ren, sum(cents(shuliang) * cents(jiage)) "
                                           "from txzengjia3 where date1 >= :from and date1 < :end "
                                           "group by ren order by ren"),
                            periodBinds(period));
    QList<GoodsPerformance> rows;
    while (q.next()) rows.append({q.value(0).toString(), productSum(q.value(1).toLongLong())});
    return rows;
}

// Each line's amount is rounded by itself, so the lines of one employee can differ by rounding
// from the figure goodsPerformance shows for them.
QList<GoodsLine> goodsLines(const QSqlDatabase& db, const Period& period, const QString& ren) {
    QSqlQuery q =
        sql::exec(db,
                  QStringLiteral("select ren, kehuname, shuliang, cents(jiage), "
                                 "cents(shuliang) * cents(jiage) from txzengjia3 "
                                 "where date1 >= :from and date1 < :end and coalesce(ren, '') = "
                                 ":who order by date1, id"),
                  periodBinds(period, QStringLiteral(":who"), ren));
    QList<GoodsLine> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     centsAt(q, 3), productSum(q.value(4).toLongLong())});
    return rows;
}

QList<RewardRow> rewardsOf(const QSqlDatabase& db, const Period& period) {
    return rewardRows(db,
                      QStringLiteral("select name, yuanyin, jine, jdate from jiangli where "
                                     "jdate >= :from and jdate < :end order by jdate, id"),
                      period);
}

QList<RewardRow> penaltiesOf(const QSqlDatabase& db, const Period& period) {
    return rewardRows(db,
                      QStringLiteral("select name, yuanyin, jine, jdate from chufa where "
                                     "jdate >= :from and jdate < :end order by jdate, id"),
                      period);
}

// The three statements share one bind list of period and branch. First stage counts payments with
// yeji '1' marked yipai or whose order has fuwurenyuanend = 1; the left join leaves d.kehuid null
// when there is no such order. key_number makes the payment's order number comparable with
// dingdan.kehuid. Second stage takes every yeji '2' payment. Payments with any other yeji are in
// neither list.
finance::PerformanceSummary cashPerformance(const QSqlDatabase& db, const Period& period,
                                            const QString& branch) {
    finance::PerformanceSummary s;
    sql::Binds binds = periodBinds(period, QStringLiteral(":b"), branch);
    s.first = staffTotals(
        db,
        // A join on the order's key rather than "exists": the server would otherwise
        // hash every served order of all years to answer one month.
        QStringLiteral("select sk.ren, sum(cents(sk.bukuan)) from sk left join dingdan d on "
                       "d.kehuid = key_number(sk.kehuid) and d.fuwurenyuanend = 1 where "
                       "sk.bukuandate >= :from and sk.bukuandate < :end and sk.gsid = :b and "
                       "sk.yeji = '1' and (sk.yipai = 1 or d.kehuid is not null) group by sk.ren "
                       "order by sk.ren"),
        binds, &s.firstTotal);
    s.second = staffTotals(db,
                           QStringLiteral("select ren, sum(cents(bukuan)) from sk where "
                                          "bukuandate >= :from and bukuandate < :end and gsid = :b "
                                          "and yeji = '2' group by ren order by ren"),
                           binds, &s.secondTotal);
    // Packages booked per package name at the branch, counted by booking date rather than payment
    // date.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select taoxiname, count(*) from dingdan where "
                                           "yuyuedate >= :from and yuyuedate < :end and gsid = :b "
                                           "group by taoxiname order by taoxiname"),
                            binds);
    while (q.next()) s.packages.append({q.value(0).toString(), q.value(1).toInt()});
    return s;
}

QString roleCaption(ServiceRole role) {
    switch (role) {
        case ServiceRole::Photographer:
            return QStringLiteral("摄影师");
        case ServiceRole::MakeUp:
            return QStringLiteral("化妆师");
        case ServiceRole::Assistant:
            return QStringLiteral("摄影助理");
        case ServiceRole::Retoucher:
            return QStringLiteral("后期数码");
    }
    return {};
}

QString roleStatTitle(ServiceRole role) {
    switch (role) {
        case ServiceRole::Photographer:
            return QStringLiteral("摄影师业绩统计");
        case ServiceRole::MakeUp:
            return QStringLiteral("化妆师业绩统计");
        case ServiceRole::Assistant:
            return QStringLiteral("造型师业绩统计");
        case ServiceRole::Retoucher:
            return QStringLiteral("后期数码业绩统计");
    }
    return {};
}

// Blank and null codes are skipped, and the busiest come first, ties by code. Each staff row dated
// in the period counts once, so an order with two such rows counts twice. The name is taken from
// the lowest-id employee whose bm equals the code.
QList<ServiceCount> serviceCounts(const QSqlDatabase& db, const Period& period, ServiceRole role) {
    // The role column is one of four constants above, never typed text.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select f.%1, (select r.name from renyuan r where r.bm = f.%1 order by "
                       "r.id limit 1), count(*) from fuwurenyuan f where f.date2 >= :from and "
                       "f.date2 < :end and f.%1 is not null and f.%1 <> '' group by f.%1 "
                       "order by count(*) desc, f.%1")
            .arg(roleColumn(role)),
        periodBinds(period));
    QList<ServiceCount> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
    return rows;
}

// Because of "in", an order named by several staff rows is listed once here although serviceCounts
// counts each row; the staff row's kehuid is cast to integer to match dingdan.kehuid.
QList<ServiceOrder> serviceOrders(const QSqlDatabase& db, const Period& period, ServiceRole role,
                                  const QString& code) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select d.kehuid, d.taoxiname from dingdan d where d.kehuid in (select "
                       "cast(f.kehuid as integer) from fuwurenyuan f where f.date2 >= :from and "
                       "f.date2 < :end and f.%1 = :code) order by d.kehuid")
            .arg(roleColumn(role)),
        periodBinds(period, QStringLiteral(":code"), code));
    QList<ServiceOrder> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toString()});
    return rows;
}

// Keeps only the lowest-id row written for each kehuid across all dates, and only when that row is
// dated in the period. The cent sum divided by 100 truncates to whole photos.
QList<PhotographerSales> photographerSales(const QSqlDatabase& db, const Period& period) {
    // goumai already counts the package's photos; one row per order even when an
    // order was written twice.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select sheyingshi, sum(cents(goumai)) from sheyingshiyeji y where "
                       "date1 >= :from and date1 < :end and id = (select min(id) from "
                       "sheyingshiyeji z where z.kehuid = y.kehuid) group by sheyingshi "
                       "order by sum(cents(goumai)) desc, sheyingshi"),
        periodBinds(period));
    QList<PhotographerSales> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toLongLong() / 100});
    return rows;
}

// Same first-row-per-order rule as photographerSales, narrowed to one photographer, with an empty
// string for rows without one, and to rows that have a goumai.
QList<PhotographerSale> photographerSaleRows(const QSqlDatabase& db, const Period& period,
                                             const QString& sheyingshi) {
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select kehuid, sheyingshi, taoxizs, goumai, taoxiws from sheyingshiyeji "
                       "y where date1 >= :from and date1 < :end and coalesce(sheyingshi, '') = "
                       ":who and goumai is not null and id = (select min(id) from sheyingshiyeji "
                       "z where z.kehuid = y.kehuid) order by date1, id"),
        periodBinds(period, QStringLiteral(":who"), sheyingshi));
    QList<PhotographerSale> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toString()});
    return rows;
}

QStringList goodsCategories(const QSqlDatabase& db) {
    return sql::column(db, QStringLiteral("select name from shangpinlb order by id"));
}

// Matches goods by the category's name stored in splb, listed by spid.
QStringList goodsNamesIn(const QSqlDatabase& db, const QString& category) {
    return sql::column(db,
                       QStringLiteral("select spname from shangpin where splb = :c order by spid"),
                       {{QStringLiteral(":c"), category}});
}

// Outbound takes only lines with houqi = 1, dated by houqidate instead of date1. Package lines
// come from txzengjia1 and added lines from txzengjia3, both matched on kehuname. Quantities
// summed in cents are divided by 100. Areas are cents × cents, so they are divided by 10000.
GoodsSales goodsSales(const QSqlDatabase& db, const Period& period, const QString& goods,
                      bool outbound) {
    const QString when = outbound ? QStringLiteral(
                                        "houqi = 1 and houqidate >= :from and "
                                        "houqidate < :end")
                                  : QStringLiteral("date1 >= :from and date1 < :end");
    const sql::Binds binds = periodBinds(period, QStringLiteral(":g"), goods);
    GoodsSales s;
    // Both statements are put together from the constants above only.
    QSqlQuery p = sql::exec(db,
                            QStringLiteral("select sum(cents(shuliang)), sum(cents(shuliang) * "
                                           "cents(mianji)) from txzengjia1 where kehuname = :g "
                                           "and ") +
                                when,
                            binds);
    // An aggregate without group by always returns one row; with no matching lines its sums are
    // null and read as 0.
    if (p.next()) {
        s.packageQuantity = p.value(0).toDouble() / 100;
        s.packageArea = p.value(1).toDouble() / 10000;
    }
    QSqlQuery a = sql::exec(
        db,
        QStringLiteral("select sum(cents(shuliang)), sum(cents(shuliang) * cents(mianji)), "
                       "sum(cents(shuliang) * cents(jiage)) from txzengjia3 where kehuname = :g "
                       "and ") +
            when,
        binds);
    if (a.next()) {
        s.addedQuantity = a.value(0).toDouble() / 100;
        s.addedArea = a.value(1).toDouble() / 10000;
        // Only added lines carry a price, so package lines get no amount.
        s.addedAmount = productSum(a.value(2).toLongLong());
    }
    return s;
}

// Ties in the count are ordered by name.
QList<FrontDeskCount> frontDeskRanking(const QSqlDatabase& db, const Period& period) {
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select fuzeren, count(*) from dingdan where "
                                           "yuyuedate >= :from and yuyuedate < :end group by "
                                           "fuzeren order by count(*) desc, fuzeren"),
                            periodBinds(period));
    QList<FrontDeskCount> rows;
    while (q.next()) rows.append({q.value(0).toString(), q.value(1).toInt()});
    return rows;
}

}  // namespace studio::staff
