/*
 * Lays out the shared frame of a payment window and runs one payment through a core call. The
 * constructor reads the order, builds an empty grid for subclasses to fill, and wires 关 闭 to
 * reject. take hands the call the version that was read, then shows either a database error or a
 * refusal, or records the result and emits orderWritten and moneyChanged.
 */
#include "ui/orders/PaymentWindow.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

PaymentWindow::PaymentWindow(qint64 kehuid, const QString& objectName, const QString& caption,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    try {
        order_ = orders::paymentOrder(store::mainDb(), kehuid);
    } catch (const DbError& e) {
        // A failed read is only warned about; the window is still built, with order_ left as it
        // was before the read.
        warn(this, e.userMessage());
    }
    // Set after the read in every case, so kehuid() holds the given number even when the read
    // failed.
    order_.kehuid = kehuid;
    outer_ = new QVBoxLayout(this);
    form_ = new QGridLayout;
    form_->setHorizontalSpacing(8);
    form_->setVerticalSpacing(6);
    outer_->addLayout(form_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    saveButton_ = new QPushButton(QStringLiteral("保 存"), this);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    closeButton_ = new QPushButton(QStringLiteral("关 闭"), this);
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    // Neither button is auto-default, so Enter in a field presses neither save nor close.
    saveButton_->setAutoDefault(false);
    closeButton_->setAutoDefault(false);
    buttons->addWidget(saveButton_);
    buttons->addWidget(closeButton_);
    outer_->addStretch();
    outer_->addLayout(buttons);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);
}

void PaymentWindow::reportSaved(const orders::PaymentResult& result, const QString& amount) {
    saved_ = true;
    amount_ = amount;
    newTotal_ = result.newTotal;
    // before is taken ahead of the replacement, so the host learns both ends of the write, for
    // example 7 and 8.
    const qint64 before = order_.version;
    order_.version = result.version;
    emit orderWritten(before, result.version);
    emit moneyChanged(result.newTotal);
}

void PaymentWindow::showRefusal(const orders::PaymentResult& result) {
    ShowPrompt(result.title, result.message, false);
    // Only a refusal marked stale closes the window; other refusals leave it open for another try.
    if (result.stale) reject();
}

bool PaymentWindow::take(const Take& pay, const QString& amount, const QString& failureText) {
    orders::PaymentResult result;
    try {
        result = pay(readVersion());
    } catch (const DbError& e) {
        showTransactionError(this, failureText, e.userMessage());
        return false;
    }
    if (!result.ok) {
        showRefusal(result);
        return false;
    }
    // An empty amount stores the result's new total as this payment's amount.
    reportSaved(result, amount.isEmpty() ? result.newTotal : amount);
    return true;
}

std::optional<qint64> PaymentWindow::readVersion() const {
    // With no order found there is no version, so the payment call gets none to check against.
    if (!order_.found) return std::nullopt;
    return order_.version;
}

QLineEdit* PaymentWindow::shownValue(const QString& text, const QString& objectName) {
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    // Click focus only, so Tab skips these read-only boxes.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

}  // namespace studio::ui
