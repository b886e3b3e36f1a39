#pragma once

#include "ui/models/OrderResultModel.h"

#include <QDialog>

class QDateEdit;

namespace studio::ui {

class CustomerList;

// "通信地址打印": the bride's and groom's postal addresses of the orders booked in
// a period, for mailing; printed, or exported to a spreadsheet and a web page
// (no right needed).
class TFormTongXin : public QDialog {
    Q_OBJECT
public:
    explicit TFormTongXin(QWidget* parent = nullptr);

    CustomerList* list() const { return list_; }
    models::OrderResult* result() const { return result_; }
    QDateEdit* fromBox() const { return from_; }
    QDateEdit* toBox() const { return to_; }
    bool exportTo(const QString& chosenPath);

public Q_SLOTS:
    void query();       // "查 询"
    void print();       // "打印"
    void exportList();  // "倒出到EXCEL打印"

private:
    models::OrderResult* result_;
    CustomerList* list_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
};

}  // namespace studio::ui
