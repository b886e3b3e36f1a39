#pragma once

#include "ui/orders/PaymentWindow.h"

#include <QDate>

class QComboBox;
class QLineEdit;

namespace studio::ui {

// "取件补款": what is still owed at pickup. The stored arrears go down by the
// amount; the opener reads handedBack() to lower the arrears it shows.
class TFormQuJianBK : public PaymentWindow {
    Q_OBJECT
public:
    // arrears: the figure the opener shows; empty takes the stored one.
    explicit TFormQuJianBK(qint64 kehuid, const QString& arrears = QString(),
                           const QDate& today = QDate(), QWidget* parent = nullptr);

    // The amount taken, "0" when the window was closed without a payment.
    QString handedBack() const { return saved() ? amount() : QStringLiteral("0"); }

private:
    void save();

    QLineEdit* amount_;
    QLineEdit* date_;
    QComboBox* employee_;
    QComboBox* performance_;
};

}  // namespace studio::ui
