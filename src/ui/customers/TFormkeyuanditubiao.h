#pragma once

#include "core/customers/Surveys.h"
#include "ui/finance/ChartWindow.h"
#include "ui/models/RowModel.h"

class QBarSeries;
class QDateEdit;

namespace studio::ui {

// "客源地分析统计": the orders booked in a period per customer source area, as bars.
class TFormkeyuanditubiao : public ChartWindow {
    Q_OBJECT
public:
    explicit TFormkeyuanditubiao(QWidget* parent = nullptr);

    QDateEdit* fromDate() const { return from_; }
    QDateEdit* toDate() const { return to_; }
    const QList<customers::SourceCount>& counts() const { return rows_->rows(); }

public Q_SLOTS:
    void count();  // "开始统计"

private:
    QDateEdit* from_;
    QDateEdit* to_;
    QBarSeries* series_;
    models::RowModel<customers::SourceCount>* rows_;
};

}  // namespace studio::ui
