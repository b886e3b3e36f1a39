#pragma once

#include "ui/orders/PaymentWindow.h"

#include <QDate>

class QComboBox;
class QLineEdit;

namespace studio::ui {

// "取件收款": the single pickup payment. Ends the order's workflow (qjend) and
// closes its open service-goods lines.
class TFormQuJianSK : public PaymentWindow {
    Q_OBJECT
public:
    explicit TFormQuJianSK(qint64 kehuid, const QDate& today = QDate(), QWidget* parent = nullptr);

private:
    void save();

    QLineEdit* amount_;
    QLineEdit* pickupDate_;
    QLineEdit* payDate_;
    QComboBox* employee_;
};

}  // namespace studio::ui
