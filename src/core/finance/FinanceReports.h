#pragma once

#include "core/common/Money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::finance {

// A report's days, both included whatever time of day a row carries: rows are read
// from the first day's 00:00 up to, not including, 00:00 of the day after the last.
// A period whose start lies after its end holds no day.
struct Period {
    QDate from, to;
    static Period day(const QDate& d) { return {d, d}; }
    static Period month(int year, int month);
    static Period year(int year);
    QString fromText() const;
    QString endText() const;  // the day after the last, "yyyy-MM-dd"
};

// Performance classes of the payment journal (sk.yeji).
inline QString firstStageClass() {
    return QStringLiteral("1");
}
inline QString secondStageClass() {
    return QStringLiteral("2");
}

// The takings of one employee in one performance class.
struct StaffTotal {
    QString ren;  // as stored; an empty or missing name is a line of its own
    Money amount;
};
// How many orders of one package were booked.
struct PackageCount {
    QString taoxiname;
    int count = 0;
};

// "汇总": first- and second-stage performance per employee and the packages booked,
// for the branch. Rows of another class count in neither list.
struct PerformanceSummary {
    QList<StaffTotal> first, second;
    QList<PackageCount> packages;
    Money firstTotal, secondTotal;
    Money total() const { return firstTotal + secondTotal; }
};
PerformanceSummary performanceSummary(const QSqlDatabase& db, const Period& period,
                                      const QString& branch);

// A payment of the journal as the income detail lists it.
struct IncomeRow {
    QString kehuid, kehuname, kehuname1, xiangmu, bukuandate, ren;
    Money amount;             // 0 for an amount that is not a number
    bool unreadable = false;  // the stored amount is not empty and not a number
};
struct ExpenseRow {
    QString yuanyin, zdate, zhikuanren;
    Money amount;
};
struct CostRow {
    QString xiangmu, yue;
    Money amount;
};

// "明细": every payment, cash expense and booked cost of the branch in the period
// with their totals, and the number of orders booked.
struct PeriodDetail {
    QList<IncomeRow> income;
    QList<ExpenseRow> expenses;
    QList<CostRow> costs;
    Money incomeTotal, expenseTotal, costTotal;
    int orders = 0;
    Money spending() const { return expenseTotal + costTotal; }
    Money profit() const { return incomeTotal - spending(); }
};
PeriodDetail periodDetail(const QSqlDatabase& db, const Period& period, const QString& branch);

// One line of the finance calendar.
struct CalendarDay {
    QDate day;  // invalid for the total line
    Money income, expenses, costs;
    Money profit() const { return income - (expenses + costs); }
    // The first column: "2009-4-5" (no leading zeros), or "合  计" for the total.
    QString label() const;
};
// "财务报表日历": every day of the month, then the total line. The calendar is the
// whole house's: it counts every branch, and rows written without one.
struct MonthCalendar {
    QList<CalendarDay> days;
    CalendarDay total;
};
MonthCalendar monthCalendar(const QSqlDatabase& db, int year, int month);

// The sums of one calendar month of a year; months without rows are left out.
struct MonthAmount {
    int month = 0;  // 1–12
    Money amount;
};
// The year's takings per month (every branch), for the best-month chart.
QList<MonthAmount> incomeByMonth(const QSqlDatabase& db, int year);
// The year's cash expenses per month (every branch; operating and fixed costs are
// not in it).
QList<MonthAmount> expensesByMonth(const QSqlDatabase& db, int year);

// How many couples chose a package in a period, the most chosen first.
struct PackagePopularity {
    QString taoxiid;
    QString name;  // the package's name now; the booked name when it is gone
    int count = 0;
};
QList<PackagePopularity> packagePopularity(const QSqlDatabase& db, const Period& period);

}  // namespace studio::finance
