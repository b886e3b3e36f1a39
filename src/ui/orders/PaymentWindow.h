#pragma once

#include "core/orders/Payments.h"

#include <QDialog>
#include <QString>
#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace studio::ui {

// What every payment window has in common: it is made for one order by any
// stage window, takes one payment with "保 存" (closing afterwards) or stores
// nothing with "关 闭", and tells its host when money changed so the host can
// refresh its figures and store the arrears.
class PaymentWindow : public QDialog {
    Q_OBJECT
public:
    qint64 kehuid() const { return order_.kehuid; }
    bool saved() const { return saved_; }
    // This payment as stored ("" until saved).
    QString amount() const { return amount_; }
    // What the host shows afterwards: the stage's new total (套系补款, 选片收款,
    // 取件收款), the amount itself (商品补款/退款) or the remaining arrears (取件补款).
    QString newTotal() const { return newTotal_; }

signals:
    // After a payment was stored; value as newTotal().
    void moneyChanged(const QString& value);
    // The payment changed the order from the version this window read to after.
    void orderWritten(qint64 before, qint64 after);

protected:
    PaymentWindow(qint64 kehuid, const QString& objectName, const QString& caption,
                  QWidget* parent);

    // A payment stored: remembers it and tells the host.
    void reportSaved(const orders::PaymentResult& result, const QString& amount);
    // A refusal as the window shows it: the prompt box with the core's title and text.
    // A payment refused because the order changed since this window read it closes
    // the window, so it is opened anew on the order as it is now.
    void showRefusal(const orders::PaymentResult& result);
    // The version this window read the order at, for the payment to check.
    std::optional<qint64> readVersion() const;
    // Takes the payment with the core call given (handed this window's read version):
    // a failed write shows "交易错误" with failureText, a refusal its prompt; a payment
    // taken is reported with amount ("" for the call's new total). True when taken.
    using Take = std::function<orders::PaymentResult(std::optional<qint64> version)>;
    bool take(const Take& pay, const QString& amount = QString(),
              const QString& failureText = QStringLiteral("请关闭该窗口，从新进入！"));
    // A read-only box showing a text of the order.
    QLineEdit* shownValue(const QString& text, const QString& objectName);

    orders::PaymentOrder order_;
    QVBoxLayout* outer_ = nullptr;
    QGridLayout* form_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;

private:
    bool saved_ = false;
    QString amount_;
    QString newTotal_;
};

}  // namespace studio::ui
