#pragma once

#include "core/customers/Satisfaction.h"
#include "ui/finance/ChartWindow.h"
#include "ui/models/RowModel.h"

class QBarSeries;
class QComboBox;
class QDateEdit;
class QLabel;
class QTabWidget;

namespace studio::ui {

class ListView;

// The satisfaction statistics: per staff member of a role (or overall) the total
// score, the ratings and the average, as bars; and the contest of persons,
// departments and the whole studio over its own period.
class TFormManYiDuTJ : public ChartWindow {
    Q_OBJECT
public:
    explicit TFormManYiDuTJ(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QComboBox* roleBox() const { return role_; }
    QDateEdit* fromDate() const { return from_; }
    QDateEdit* toDate() const { return to_; }
    QDateEdit* rankFromDate() const { return rankFrom_; }
    QDateEdit* rankToDate() const { return rankTo_; }
    const QList<customers::StaffScore>& scores() const { return scores_->rows(); }
    const customers::Ranking& ranking() const { return ranking_; }
    QLabel* overallLabel() const { return overall_; }
    QBarSeries* series() const { return series_; }

public Q_SLOTS:
    void count();  // "开始统计"
    void rank();   // "开始评比"

private:
    QWidget* buildCountPage();
    QWidget* buildRankPage();

    QTabWidget* tabs_;
    QComboBox* role_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QDateEdit* rankFrom_ = nullptr;
    QDateEdit* rankTo_ = nullptr;
    QLabel* overall_ = nullptr;
    QBarSeries* series_;
    models::RowModel<customers::StaffScore>* scores_;
    models::RowModel<customers::RankedPerson>* people_ = nullptr;
    models::RowModel<customers::RankedPerson>* departments_ = nullptr;
    customers::Ranking ranking_;
};

}  // namespace studio::ui
