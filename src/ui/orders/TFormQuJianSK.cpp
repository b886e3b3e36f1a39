/*
 * Builds the pickup-payment dialog, the single payment that ends an order's workflow. The amount
 * and pickup date start from the order's stored qjsk and qujiandate, and the pay date starts from
 * the given day or today. The amount field carries a key filter that rejects some characters with
 * a beep. save passes the inputs to orders::takePickupPayment through take; on success it shows a
 * note that this step cannot be repeated and accepts.
 */
#include "ui/orders/TFormQuJianSK.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace studio::ui {
namespace {

// The pickup amount beeps at a key it does not take.
class BeepOnRefusedKey : public QObject {
public:
    using QObject::QObject;

protected:
    // Only key presses are examined. A single printable character that is not a digit, '.' or '-'
    // is swallowed with a beep: typing 'a' beeps and is dropped, while '5' reaches the line edit.
    // Backspace and arrows carry non-printable or empty text, and multi-character input carries
    // more than one character, so these pass through.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() == 1 && text[0].isPrint() && !text[0].isDigit() && text != u"." &&
            text != u"-") {
            QApplication::beep();
            return true;
        }
        Q_UNUSED(watched);
        return false;
    }
};

}  // namespace

TFormQuJianSK::TFormQuJianSK(qint64 kehuid, const QDate& today, QWidget* parent)
    : PaymentWindow(kehuid, QStringLiteral("TFormQuJianSK"), QStringLiteral("取件收款"), parent) {
    addField(form_, 0, 0, QStringLiteral("客户编号"),
             shownValue(QString::number(kehuid), QStringLiteral("kehuid")));
    addField(form_, 0, 2, QStringLiteral("会员卡号"),
             shownValue(order_.member, QStringLiteral("member")));
    addField(form_, 1, 0, QStringLiteral("家长姓名"),
             shownValue(order_.name, QStringLiteral("name")));
    addField(form_, 1, 2, QStringLiteral("儿童姓名"),
             shownValue(order_.namev, QStringLiteral("namev")));
    amount_ = new QLineEdit(order_.qjsk, this);
    amount_->setObjectName(QStringLiteral("qjsk"));
    makeAmountField(amount_);
    // The filter is parented to amount_, so it is deleted with the field. Being an event filter,
    // it sees each key before the line edit handles it.
    amount_->installEventFilter(new BeepOnRefusedKey(amount_));
    addField(form_, 2, 0, QStringLiteral("取件收款"), amount_);
    pickupDate_ = new QLineEdit(order_.qujiandate, this);
    pickupDate_->setObjectName(QStringLiteral("qujiandate"));
    // The pickup date uses makeDateField's default, while the pay date below passes
    // TodayOn::Click.
    makeDateField(pickupDate_);
    addField(form_, 2, 2, QStringLiteral("取件时间"), pickupDate_);
    payDate_ = new QLineEdit(dates::toText(today.isValid() ? today : dates::today()), this);
    payDate_->setObjectName(QStringLiteral("payDate"));
    makeDateField(payDate_, TodayOn::Click);
    addField(form_, 3, 0, QStringLiteral("收款时间"), payDate_);
    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("employee"));
    makeNameList(employee_, allEmployeeNames());
    addField(form_, 3, 2, QStringLiteral("取件收款人"), employee_);

    saveButton_->setAutoDefault(true);
    // Enter walks amount, pickup date, pay date, employee and then save.
    chainEnter({amount_, pickupDate_, payDate_, employee_, saveButton_});
    // Enter in the amount also makes 保 存 the default button.
    connect(amount_, &QLineEdit::returnPressed, saveButton_,
            [this] { saveButton_->setDefault(true); });
    connect(saveButton_, &QPushButton::clicked, this, &TFormQuJianSK::save);
    amount_->setFocus();
    resize(520, sizeHint().height());
}

void TFormQuJianSK::save() {
    orders::PickupPaymentInput input{amount_->text(), pickupDate_->text(), payDate_->text(),
                                     employee_->currentText()};
    // Unlike the two supplement windows, take gets no amount argument here.
    if (!take([&](std::optional<qint64> version) {
            input.version = version;
            return orders::takePickupPayment(store::mainDb(), kehuid(), input, branch());
        }))
        return;
    // This note appears only after take succeeds; a failed take has already returned with the
    // dialog open.
    info(this, QStringLiteral("取件收款填完代表取件流程结束，该编号的定单就不能再进行取件收款的操作"
                              "了，但是可以进行取件补款操作。"
                              "如果要修改该流程中的数据，请到修改定单里操作。"));
    accept();
}

}  // namespace studio::ui
