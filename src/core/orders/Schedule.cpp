/*
 * Lists and counts orders by stage date for one branch. ordersDueOn gives the orders whose
 * shooting, selection or pickup date falls on a day, and dayListTitle names such a list.
 * monthCounts gives per-day totals for a month. Every date filter is a half-open text range on the
 * stored column, and the month view adds make-up and fitting counts from side tables when those
 * exist.
 */
#include "core/orders/Schedule.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"

#include <QHash>
#include <QSqlRecord>

namespace studio::orders {
namespace {

// Each stage maps to a fixed column name that is then spliced into SQL; a value outside the enum
// yields empty text.
QString dateColumn(DueStage stage) {
    switch (stage) {
        case DueStage::Shooting:
            return QStringLiteral("paizhaodate");
        case DueStage::Selection:
            return QStringLiteral("xunpiandate");
        case DueStage::Pickup:
            return QStringLiteral("qujiandate");
    }
    return {};
}

// Dates are stored as "yyyy-MM-dd" (some with a time); a half-open range keeps
// the index usable and still matches both.
sql::Binds dayRange(const QDate& from, const QDate& toInclusive) {
    return {{QStringLiteral(":from"), dates::toText(from)},
            {QStringLiteral(":until"), dates::toText(toInclusive.addDays(1))}};
}

// Expects rows of day text and count; counts whose texts parse to the same date are added
// together.
QHash<QDate, int> countPerDay(const QSqlDatabase& db, const QString& statement,
                              const sql::Binds& binds) {
    QHash<QDate, int> counts;
    QSqlQuery q = sql::exec(db, statement, binds);
    while (q.next()) counts[dates::fromText(q.value(0).toString())] += q.value(1).toInt();
    return counts;
}

}  // namespace

QList<OrderRow> ordersDueOn(const QSqlDatabase& db, DueStage stage, const QDate& day,
                            const QString& branch, bool openOnly) {
    const QString column = dateColumn(stage);
    sql::Binds binds = dayRange(day, day);
    binds.push_back({QStringLiteral(":gsid"), branch});
    // openOnly adds qjend=0 so orders already picked up are left out; rows come newest kehuid
    // first.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select kehuid, member, name, tel, npostb, namev, vtel, vpostb, taoxiname, dingjin, "
            "yuyuedate, paizhaodate, xunpiandate, qujiandate, jiehundate, fuzeren, fuwurenyuanend "
            "from dingdan "
            "where %1 >= :from and %1 < :until and gsid=:gsid %2 order by kehuid desc")
            .arg(column, openOnly ? QStringLiteral("and qjend=0") : QString()),
        binds);
    return readOrderRows(q);
}

QString dayListTitle(DueStage stage, int dayOffset) {
    // Any offset other than 0 gets the 明天 prefix.
    const QString day = dayOffset == 0 ? QStringLiteral("今天") : QStringLiteral("明天");
    switch (stage) {
        case DueStage::Shooting:
            return day + QStringLiteral("拍照的客户");
        case DueStage::Selection:
            return day + QStringLiteral("选片的客户");
        case DueStage::Pickup:
            return day + QStringLiteral("取件的客户");
    }
    return {};
}

QList<DayCounts> monthCounts(const QSqlDatabase& db, int year, int month, const QString& branch) {
    // For year 2024 and month 2, first is 2024-02-01 and last is 2024-02-29, so :until becomes
    // 2024-03-01.
    const QDate first(year, month, 1);
    const QDate last = first.addMonths(1).addDays(-1);
    sql::Binds binds = dayRange(first, last);
    binds.push_back({QStringLiteral(":gsid"), branch});
    // Unlike the reminder counts, only open orders (qjend=0) are counted, grouped by the first ten
    // characters so a stored time is ignored.
    auto stageCounts = [&](DueStage stage) {
        const QString c = dateColumn(stage);
        return countPerDay(
            db,
            QStringLiteral(
                "select substr(%1, 1, 10), count(*) from dingdan where %1 >= :from and %1 < :until "
                "and gsid=:gsid and qjend=0 group by substr(%1, 1, 10)")
                .arg(c),
            binds);
    };
    const auto shooting = stageCounts(DueStage::Shooting);
    const auto selection = stageCounts(DueStage::Selection);
    const auto pickup = stageCounts(DueStage::Pickup);
    // The side services keep their own tables; a studio without them counts nothing.
    QHash<QDate, int> makeup, fitting;
    const sql::Binds range = dayRange(first, last);
    // The table is queried only if db.record reports its date column; the side-service counts are
    // not filtered by branch.
    if (db.record(QStringLiteral("xinniangzhuang")).contains(QStringLiteral("paishedate")))
        makeup = countPerDay(
            db,
            QStringLiteral("select substr(paishedate, 1, 10), count(*) from xinniangzhuang where "
                           "paishedate >= :from "
                           "and paishedate < :until group by substr(paishedate, 1, 10)"),
            range);
    if (db.record(QStringLiteral("hscz")).contains(QStringLiteral("trydate")))
        fitting = countPerDay(
            db,
            QStringLiteral(
                "select substr(trydate, 1, 10), count(*) from hscz where trydate >= :from "
                "and trydate < :until group by substr(trydate, 1, 10)"),
            range);
    QList<DayCounts> days;
    // One entry for every day of the month; days without rows get 0 from QHash::value.
    for (QDate d = first; d <= last; d = d.addDays(1))
        days.append({d, shooting.value(d), selection.value(d), pickup.value(d), makeup.value(d),
                     fitting.value(d)});
    return days;
}

}  // namespace studio::orders
