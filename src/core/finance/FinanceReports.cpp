/*
 * Reads the finance reports from the database: staff performance, the detail lists of a period,
 * the month calendar, per-month sums of a year and package popularity. Every query selects rows
 * through a Period turned into a half-open text range, :from up to but not including :end, so a
 * row stamped at any time of the last day still counts. The branch reports also bind :b, while the
 * calendar, the month sums and the popularity list bind no branch and so count every branch.
 * Amounts are summed in SQL as cents and turned into Money, or parsed row by row where a detail
 * list needs each one.
 */
#include "core/finance/FinanceReports.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"

#include <QHash>
#include <QSqlQuery>

namespace studio::finance {
namespace {

const QString kFrom = QStringLiteral(":from");
const QString kEnd = QStringLiteral(":end");
const QString kBranch = QStringLiteral(":b");

// Builds the binds every period query shares. :b is added only for a non-null branch, so an empty
// but non-null QString still filters on gsid = ''. The whole-house queries pass no branch and have
// no :b in their text.
sql::Binds periodBinds(const Period& p, const QString& branch = QString()) {
    sql::Binds binds{{kFrom, p.fromText()}, {kEnd, p.endText()}};
    if (!branch.isNull()) binds.emplace_back(kBranch, branch);
    return binds;
}

// A stored date as the lists show it: the day only.
QString dayText(const QVariant& stored) {
    // A text that dates::fromText cannot read comes back as stored rather than blank, so an odd
    // value still shows in the list.
    const QString text = stored.toString();
    const QDate d = dates::fromText(text);
    return d.isValid() ? dates::toText(d) : text;
}

QList<StaffTotal> staffTotals(const QSqlDatabase& db, const Period& period, const QString& branch,
                              const QString& performanceClass, Money* total) {
    // The class is bound as :n next to the period and branch, so only rows of that yeji value are
    // summed.
    sql::Binds binds = periodBinds(period, branch);
    binds.emplace_back(QStringLiteral(":n"), performanceClass);
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select ren, sum(cents(bukuan)) from sk "
                                           "where bukuandate >= :from and bukuandate < :end "
                                           "and gsid = :b and yeji = :n group by ren order by ren"),
                            binds);
    // *total is reset before the loop, so the caller's field starts at zero. With no rows the list
    // is empty and the total is zero.
    QList<StaffTotal> list;
    *total = Money();
    while (q.next()) {
        // The SQL sum comes back in cents. Each line's Money is also added to the total, so the
        // total always equals the sum of the listed lines.
        const Money amount = Money::fromCents(q.value(1).toLongLong());
        list.append({q.value(0).toString(), amount});
        *total += amount;
    }
    return list;
}

// Sums per day of one table's amounts over a period.
QHash<QString, Money> sumsByDay(const QSqlDatabase& db, const QString& statement,
                                const Period& period) {
    // No branch is bound here. The first column is the day text, and monthCalendar finds a day
    // only when that text equals dates::toText of the date.
    QSqlQuery q = sql::exec(db, statement, periodBinds(period));
    QHash<QString, Money> sums;
    while (q.next()) sums.insert(q.value(0).toString(), Money::fromCents(q.value(1).toLongLong()));
    return sums;
}

QList<MonthAmount> byMonth(const QSqlDatabase& db, const QString& statement, int year) {
    // The year is a Period from 1 January to 31 December, so :end is the next 1 January. The month
    // column is the two characters after the year, e.g. "04", read as 4; months without rows are
    // not in the list.
    QSqlQuery q = sql::exec(db, statement, periodBinds(Period::year(year)));
    QList<MonthAmount> months;
    while (q.next()) months.append({q.value(0).toInt(), Money::fromCents(q.value(1).toLongLong())});
    return months;
}

}  // namespace

Period Period::month(int year, int month) {
    // The last day is the first of the next month less one day. For February of a leap year, the
    // first of March minus one gives the 29th, so no leap-year rule is needed here.
    const QDate first(year, month, 1);
    return {first, first.addMonths(1).addDays(-1)};
}

Period Period::year(int year) {
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

QString Period::fromText() const {
    return dates::toText(from);
}

QString Period::endText() const {
    // This is the exclusive end: a period ending on 31 December gives the next 1 January, so
    // queries using < :end take every time of the last day.
    return dates::toText(to.addDays(1));
}

PerformanceSummary performanceSummary(const QSqlDatabase& db, const Period& period,
                                      const QString& branch) {
    PerformanceSummary s;
    // Both stages use the same period and branch. Rows whose yeji is neither class appear in
    // neither list nor total.
    s.first = staffTotals(db, period, branch, firstStageClass(), &s.firstTotal);
    s.second = staffTotals(db, period, branch, secondStageClass(), &s.secondTotal);
    // Packages are counted by the booking date (yuyuedate) of the branch's orders, grouped by the
    // package name stored on each order.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select taoxiname, count(*) from dingdan "
                                           "where yuyuedate >= :from and yuyuedate < :end "
                                           "and gsid = :b group by taoxiname order by taoxiname"),
                            periodBinds(period, branch));
    while (q.next()) s.packages.append({q.value(0).toString(), q.value(1).toInt()});
    return s;
}

PeriodDetail periodDetail(const QSqlDatabase& db, const Period& period, const QString& branch) {
    PeriodDetail d;
    const sql::Binds binds = periodBinds(period, branch);
    // Payments are read in date order, then id order, so rows of one day keep their id order in
    // the list.
    QSqlQuery income = sql::exec(
        db,
        QStringLiteral("select kehuid, kehuname, kehuname1, xiangmu, bukuan, bukuandate, ren "
                       "from sk where bukuandate >= :from and bukuandate < :end and gsid = :b "
                       "order by bukuandate, id"),
        binds);
    while (income.next()) {
        IncomeRow r;
        r.kehuid = income.value(0).toString();
        r.kehuname = income.value(1).toString();
        r.kehuname1 = income.value(2).toString();
        r.xiangmu = income.value(3).toString();
        const QString amount = income.value(4).toString();
        // The amount is parsed leniently and an unreadable one counts as zero in the total. It is
        // flagged only when it is not blank: a blank amount is a plain zero, while "abc" is zero
        // and marked unreadable.
        const auto parsed = Money::tryParse(amount);
        r.amount = parsed.value_or(Money());
        r.unreadable = !parsed && !amount.trimmed().isEmpty();
        r.bukuandate = dayText(income.value(5));
        r.ren = income.value(6).toString();
        d.incomeTotal += r.amount;
        d.income.append(r);
    }
    QSqlQuery expenses =
        sql::exec(db,
                  QStringLiteral("select yuanyin, jine, zdate, zhikuanren from zhichu "
                                 "where zdate >= :from and zdate < :end and gsid = :b "
                                 "order by zdate, id"),
                  binds);
    while (expenses.next()) {
        // Expenses and costs go through Money::parse and carry no unreadable flag, unlike income.
        ExpenseRow r{expenses.value(0).toString(), dayText(expenses.value(2)),
                     expenses.value(3).toString(), Money::parse(expenses.value(1).toString())};
        d.expenseTotal += r.amount;
        d.expenses.append(r);
    }
    QSqlQuery costs = sql::exec(db,
                                QStringLiteral("select xiangmu, jine, yue from gudingfeiyong "
                                               "where yue >= :from and yue < :end and gsid = :b "
                                               "order by yue, id"),
                                binds);
    while (costs.next()) {
        CostRow r{costs.value(0).toString(), dayText(costs.value(2)),
                  Money::parse(costs.value(1).toString())};
        d.costTotal += r.amount;
        d.costs.append(r);
    }
    // Orders are counted by booking date for the branch, with the same binds as the lists above.
    d.orders = sql::scalar(db,
                           QStringLiteral("select count(*) from dingdan where yuyuedate >= :from "
                                          "and yuyuedate < :end and gsid = :b"),
                           binds)
                   .toInt();
    return d;
}

QString CalendarDay::label() const {
    if (!day.isValid()) return QStringLiteral("合  计");
    // The date parts are filled in as plain numbers, so month 4, day 5 prints as "-4-5" without
    // leading zeros. An invalid date marks the total line.
    return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

MonthCalendar monthCalendar(const QSqlDatabase& db, int year, int month) {
    const Period period = Period::month(year, month);
    // None of the three sums binds a branch, so the calendar counts every branch and rows without
    // gsid. Each groups on the first ten characters of the stored date text.
    const auto income =
        sumsByDay(db,
                  QStringLiteral("select substr(bukuandate, 1, 10), sum(cents(bukuan)) from sk "
                                 "where bukuandate >= :from and bukuandate < :end "
                                 "group by substr(bukuandate, 1, 10)"),
                  period);
    const auto expenses =
        sumsByDay(db,
                  QStringLiteral("select substr(zdate, 1, 10), sum(cents(jine)) from zhichu "
                                 "where zdate >= :from and zdate < :end "
                                 "group by substr(zdate, 1, 10)"),
                  period);
    const auto costs =
        sumsByDay(db,
                  QStringLiteral("select substr(yue, 1, 10), sum(cents(jine)) from gudingfeiyong "
                                 "where yue >= :from and yue < :end group by substr(yue, 1, 10)"),
                  period);
    MonthCalendar c;
    // Every day of the month gets a line, with or without rows; a day missing from a hash takes
    // the default Money, zero. The total line adds the same values, so it equals the sum of the
    // day lines.
    for (QDate d = period.from; d <= period.to; d = d.addDays(1)) {
        const QString key = dates::toText(d);
        CalendarDay day{d, income.value(key), expenses.value(key), costs.value(key)};
        c.total.income += day.income;
        c.total.expenses += day.expenses;
        c.total.costs += day.costs;
        c.days.append(day);
    }
    return c;
}

QList<MonthAmount> incomeByMonth(const QSqlDatabase& db, int year) {
    return byMonth(db,
                   QStringLiteral("select substr(bukuandate, 6, 2), sum(cents(bukuan)) from sk "
                                  "where bukuandate >= :from and bukuandate < :end "
                                  "group by substr(bukuandate, 6, 2) order by 1"),
                   year);
}

QList<MonthAmount> expensesByMonth(const QSqlDatabase& db, int year) {
    return byMonth(db,
                   QStringLiteral("select substr(zdate, 6, 2), sum(cents(jine)) from zhichu "
                                  "where zdate >= :from and zdate < :end "
                                  "group by substr(zdate, 6, 2) order by 1"),
                   year);
}

QList<PackagePopularity> packagePopularity(const QSqlDatabase& db, const Period& period) {
    // The name is the package table's current name, and falls back to the name booked on the order
    // when the left join finds no package. Equal counts are ordered by taoxiid, so the order is
    // stable. No branch is bound.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral("select d.taoxiid, coalesce(max(t.taoxiname), max(d.taoxiname)), count(*) "
                       "from dingdan d left join taoxi t on t.taoxiid = d.taoxiid "
                       "where d.yuyuedate >= :from and d.yuyuedate < :end "
                       "group by d.taoxiid order by count(*) desc, d.taoxiid"),
        periodBinds(period));
    QList<PackagePopularity> list;
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()});
    return list;
}

}  // namespace studio::finance
