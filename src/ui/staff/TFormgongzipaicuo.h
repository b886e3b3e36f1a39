#pragma once

#include "core/staff/PaymentCheck.h"
#include "ui/models/RowModel.h"
#include "ui/staff/StaffParts.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QTableWidget;

namespace studio::ui {

class ListView;

// "数据排错": finds the payments that would break the salary statistics, lists every
// fault at once, and mends the faulty fields of a chosen order's payments.
class TFormgongzipaicuo : public QDialog {
    Q_OBJECT
public:
    explicit TFormgongzipaicuo(QWidget* parent = nullptr);

    const PeriodBoxes& period() const { return period_; }
    ListView* paymentList() const { return paymentList_; }
    QPlainTextEdit* report() const { return report_; }
    QListWidget* faultyOrders() const { return faultyOrders_; }
    QComboBox* orderBox() const { return orderBox_; }
    QTableWidget* grid() const { return grid_; }

public Q_SLOTS:
    void check();         // "开始排错"
    void startMending();  // "开始修改错误"
    void loadOrder();     // the order chosen in "请选择出错的客户编号"
    bool saveMends();     // "保存"

private:
    PeriodBoxes period_;
    models::RowModel<staff::PaymentRecord>* payments_;
    ListView* paymentList_;
    QPlainTextEdit* report_;
    QListWidget* faultyOrders_;
    QComboBox* orderBox_;
    QTableWidget* grid_;
    QList<staff::PaymentRecord> editing_;
    QStringList found_;
};

}  // namespace studio::ui
