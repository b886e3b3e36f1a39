#pragma once

#include "ui/models/OrderResultModel.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QRadioButton;

namespace studio::ui {

class CustomerList;

// "客户状态": where each found order stands in the workflow (the four stage marks)
// and its arrears, found by name, order number or card; printed and exported as
// listed.
class TFormkehuzhuangtai : public QDialog {
    Q_OBJECT
public:
    explicit TFormkehuzhuangtai(QWidget* parent = nullptr);

    CustomerList* list() const { return list_; }
    models::OrderResult* result() const { return result_; }
    // The export without its questions and file dialog.
    bool exportTo(const QString& chosenPath);

public Q_SLOTS:
    void searchByName();
    void searchByNumber();
    void searchByCard();
    void print();       // "打印"
    void exportList();  // "倒出到EXCEL打印"

private:
    void run(const customers::OrderQuery& query);

    models::OrderResult* result_;
    CustomerList* list_ = nullptr;
    QRadioButton* groomName_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QButtonGroup* numberMode_ = nullptr;
    QLineEdit* numberBox_ = nullptr;
    QButtonGroup* cardMode_ = nullptr;
    QLineEdit* cardBox_ = nullptr;
};

}  // namespace studio::ui
