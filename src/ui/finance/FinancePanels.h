#pragma once

#include "core/finance/FinanceReports.h"
#include "ui/models/RowModel.h"

#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;

namespace studio::ui {

class ListView;

// The pages the daily and the period report share. Each shows what core computed
// for it and never sums a figure of its own.

// "汇总": first- and second-stage performance per employee, the packages booked and
// the three totals.
class SummaryPanel : public QWidget {
    Q_OBJECT
public:
    // daily: the captions say "当日…".
    SummaryPanel(bool daily, QWidget* parent);
    void showSummary(const finance::PerformanceSummary& summary);

    ListView* firstList() const { return first_; }
    ListView* secondList() const { return second_; }
    ListView* packageList() const { return packages_; }

private:
    models::RowModel<finance::StaffTotal>* firstRows_;
    models::RowModel<finance::StaffTotal>* secondRows_;
    models::RowModel<finance::PackageCount>* packageRows_;
    ListView* first_;
    ListView* second_;
    ListView* packages_;
    QLineEdit* firstTotal_;
    QLineEdit* secondTotal_;
    QLineEdit* bothTotal_;
};

// "明细": the income, cash expense and cost lists with their totals, the orders
// booked and the result panel, with a print of each list.
class DetailPanel : public QWidget {
    Q_OBJECT
public:
    // profitCaption: "该日毛利：" or "该时段毛利：".
    DetailPanel(const QString& profitCaption, QWidget* parent);
    void showDetail(const finance::Period& period, const finance::PeriodDetail& detail);

    ListView* incomeList() const { return income_; }
    ListView* expenseList() const { return expenses_; }
    ListView* costList() const { return costs_; }

private:
    void print(int list);

    finance::Period period_;
    finance::PeriodDetail detail_;
    models::RowModel<finance::IncomeRow>* incomeRows_;
    models::RowModel<finance::ExpenseRow>* expenseRows_;
    models::RowModel<finance::CostRow>* costRows_;
    ListView* income_;
    ListView* expenses_;
    ListView* costs_;
};

// "财务报表日历": a month of daily income, expenses and gross profit.
class CalendarPanel : public QWidget {
    Q_OBJECT
public:
    // coloured: income drawn red and profit blue (the period report's calendar).
    CalendarPanel(bool coloured, QWidget* parent);

    QDateEdit* monthPicker() const { return month_; }
    ListView* grid() const { return grid_; }
    bool hasRun() const { return ran_; }

public Q_SLOTS:
    // "查询": refused without the finance-calendar right.
    void run();
    void print();

private:
    QDateEdit* month_;
    models::RowModel<finance::CalendarDay>* rows_;
    ListView* grid_;
    finance::MonthCalendar calendar_;
    bool ran_ = false;
};

// A read-only box showing a figure.
QLineEdit* figureBox(QWidget* parent, const char* name);

}  // namespace studio::ui
