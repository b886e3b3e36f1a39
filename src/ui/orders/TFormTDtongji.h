#pragma once

#include "ui/models/OrderColumns.h"

#include <QDialog>

class QChartView;
class QDateEdit;
class QPieSeries;
class QPushButton;
class QStackedWidget;

namespace studio::ui {

class ListView;

// "退单统计分析": how often each cancellation reason was given in a period, as a
// pie chart, and the list of every cancelled or withdrawn order.
class TFormTDtongji : public QDialog {
    Q_OBJECT
public:
    explicit TFormTDtongji(QWidget* parent = nullptr);

    QPieSeries* series() const { return series_; }
    ListView* cancelledList() const { return list_; }
    bool listShown() const;

public Q_SLOTS:
    void count();            // "开始统计"
    void toggleCancelled();  // "显示退单客户"

private:
    QDateEdit* from_;
    QDateEdit* to_;
    QStackedWidget* stack_;
    QChartView* chart_;
    QPieSeries* series_;
    models::OrderModel* rows_;
    ListView* list_;
};

}  // namespace studio::ui
