#pragma once

#include "ui/orders/PaymentWindow.h"

#include <QDate>

class QComboBox;
class QLineEdit;

namespace studio::ui {

// "套系补款": the shooting payment. Adds this payment to the order's running
// total pzsk, marks the shooting payment taken (pzend) and offers the receipt.
class TFormPaiZhaoSk : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormPaiZhaoSk(qint64 kehuid, const QDate& today = QDate(), QWidget* parent = nullptr);

private:
    void save();

    QComboBox* employee_;
    QLineEdit* date_;
    QLineEdit* payment_;
    QLineEdit* total_;
};

}  // namespace studio::ui
