#pragma once

#include "core/finance/FinanceReports.h"
#include "ui/finance/ChartWindow.h"
#include "ui/models/RowModel.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QPieSeries;
class QBarSeries;

namespace studio::ui {

// A year's months as a pie: one slice per month with a positive total. A month
// whose total is negative (refunds, corrections) cannot be a slice; it is listed
// under the chart instead, and in the table with every other month.
class MonthlyChartWindow : public ChartWindow {
    Q_OBJECT
public:
    QComboBox* yearBox() const { return year_; }
    QPieSeries* series() const { return series_; }
    const QList<finance::MonthAmount>& months() const { return months_; }

public Q_SLOTS:
    void count();  // "开始统计"

protected:
    using Query = std::function<QList<finance::MonthAmount>(const QSqlDatabase&, int)>;
    MonthlyChartWindow(const QString& objectName, const QString& caption, const QString& chartTitle,
                       const QString& amountCaption, Query query, QWidget* parent);

private:
    Query query_;
    QComboBox* year_;
    QPieSeries* series_;
    models::RowModel<finance::MonthAmount>* rows_;
    QList<finance::MonthAmount> months_;
};

// "月收入评比": the year's takings per month (the slack and busy seasons).
class TFormYueShouRuPX : public MonthlyChartWindow {
    Q_OBJECT
public:
    explicit TFormYueShouRuPX(QWidget* parent = nullptr);
};

// "全年支出评比": the year's cash expenses per month.
class TFormquannianzhichu : public MonthlyChartWindow {
    Q_OBJECT
public:
    explicit TFormquannianzhichu(QWidget* parent = nullptr);
};

// "统计最受欢迎的套系": how many couples booked each package in a period, as bars.
class TFormTaoXiPX : public ChartWindow {
    Q_OBJECT
public:
    explicit TFormTaoXiPX(QWidget* parent = nullptr);

    QDateEdit* fromBox() const { return from_; }
    QDateEdit* toBox() const { return to_; }
    QBarSeries* series() const { return series_; }
    const QList<finance::PackagePopularity>& packages() const { return packages_; }

public Q_SLOTS:
    void rank();  // "开始评比"

private:
    QDateEdit* from_;
    QDateEdit* to_;
    QBarSeries* series_;
    models::RowModel<finance::PackagePopularity>* rows_;
    QList<finance::PackagePopularity> packages_;
};

// The label of a package's bar: how many chose it, then its name ("12 浪漫经典").
QString packageBarLabel(const finance::PackagePopularity& p);

}  // namespace studio::ui
