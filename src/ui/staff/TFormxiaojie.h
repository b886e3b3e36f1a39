/*
 * Declares the front-desk ranking window; its accessors expose the date boxes, the pie series and
 * the rows from the last successful query, so a caller can set a range, call query and inspect the
 * result.
 */
#pragma once

#include "core/staff/Performance.h"
#include "ui/finance/ChartWindow.h"
#include "ui/models/RowModel.h"

class QDateEdit;
class QPieSeries;

namespace studio::ui {

// "最受欢迎的门市小姐": orders booked per front-desk employee, as a pie.
class TFormxiaojie : public ChartWindow {
    Q_OBJECT
public:
    explicit TFormxiaojie(QWidget* parent = nullptr);

    QDateEdit* fromBox() const { return from_; }
    QDateEdit* toBox() const { return to_; }
    QPieSeries* series() const { return series_; }
    // The rows held by the model, which query replaces only after a read that succeeds.
    const QList<staff::FrontDeskCount>& ranking() const { return rows_->rows(); }

public Q_SLOTS:
    void query();  // "查询"

private:
    QDateEdit* from_;
    QDateEdit* to_;
    QPieSeries* series_;
    models::RowModel<staff::FrontDeskCount>* rows_;
};

}  // namespace studio::ui
