#pragma once

#include "ui/orders/PaymentWindow.h"

#include <QDate>

class QComboBox;
class QLineEdit;

namespace studio::ui {

// "选片收款": the selection payment. Adds this payment to the running total xpsk,
// records the selection figures and the photographer's sales, marks the
// selection taken (xpend) and offers the receipt.
class TFormXuanPianSK : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormXuanPianSK(qint64 kehuid, const QDate& today = QDate(),
                             QWidget* parent = nullptr);

private:
    void save();

    QLineEdit* payment_;
    QLineEdit* total_;
    QLineEdit* bought_;
    QLineEdit* discount_;
    QLineEdit* selectionDate_;
    QLineEdit* payDate_;
    QLineEdit* pickupDate_;
    QComboBox* employee_;
    QLineEdit* extraPhotos_;
};

}  // namespace studio::ui
