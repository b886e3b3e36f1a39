#pragma once

#include "core/customers/Surveys.h"
#include "ui/finance/ChartWindow.h"
#include "ui/models/RowModel.h"

class QPieSeries;

namespace studio::ui {

// A survey question's answers as a pie: a slice per option with its count, and
// the number of customers surveyed. One class serves the four questions; each
// window keeps its own name (TFormdiaochaTJ, TFormdiaocha2TJ, …).
class TFormdiaochaTJ : public ChartWindow {
    Q_OBJECT
public:
    explicit TFormdiaochaTJ(int question, QWidget* parent = nullptr);
    static QString windowName(int question);

    QPieSeries* series() const { return series_; }
    const QList<customers::SurveyOption>& options() const { return rows_->rows(); }

public Q_SLOTS:
    void reload();

private:
    int question_;
    QPieSeries* series_;
    models::RowModel<customers::SurveyOption>* rows_;
};

}  // namespace studio::ui
