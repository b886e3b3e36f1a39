/*
 * Builds the shooting-payment dialog on top of PaymentWindow. It shows the customer number, card
 * and both names from order_, lets the user pick the staff member, the pay date and the amount,
 * and recomputes the running pzsk total as the amount is typed. save hands these inputs to
 * orders::takeShootingPayment through the base class's take. Only when that succeeds does it offer
 * the receipt preview and accept the dialog.
 */
#include "ui/orders/TFormPaiZhaoSk.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormpaizhaoskdayin2.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormPaiZhaoSk::TFormPaiZhaoSk(qint64 kehuid, const QDate& today, QWidget* parent)
    : PaymentWindow(kehuid, QStringLiteral("TFormPaiZhaoSk"), QStringLiteral("套系补款"), parent) {
    outer_->insertWidget(
        0, noteLabel(QStringLiteral(
                         "套系补款填写完成，套系的全部款额应该结清。\n和预约款一样都算一次业绩。"),
                     this));
    addField(form_, 0, 0, QStringLiteral("客户编号"),
             shownValue(QString::number(kehuid), QStringLiteral("kehuid")));
    addField(form_, 0, 2, QStringLiteral("会员卡号"),
             shownValue(order_.member, QStringLiteral("member")));
    addField(form_, 1, 0, QStringLiteral("男宾姓名"),
             shownValue(order_.name, QStringLiteral("name")));
    addField(form_, 1, 2, QStringLiteral("女宾姓名"),
             shownValue(order_.namev, QStringLiteral("namev")));

    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("employee"));
    // The order's fuzeren goes to makeNameList together with the full employee list.
    makeNameList(employee_, allEmployeeNames(), order_.fuzeren);
    addField(form_, 2, 0, QStringLiteral("一次制单"), employee_);
    // The header's default QDate() is invalid, so a window opened without a day starts at
    // dates::today().
    date_ = new QLineEdit(dates::toText(today.isValid() ? today : dates::today()), this);
    date_->setObjectName(QStringLiteral("payDate"));
    makeDateField(date_, TodayOn::Click);
    addField(form_, 2, 2, QStringLiteral("收款时间"), date_);
    payment_ = new QLineEdit(this);
    payment_->setObjectName(QStringLiteral("payment"));
    makeAmountField(payment_);
    addField(form_, 3, 0, QStringLiteral("套系补款"), payment_);
    // The shown total always comes from the stored pzsk plus the current text, never from the
    // previous shown value. Editing the amount several times therefore never adds it twice.
    total_ = shownValue(orders::runningTotal(order_.pzsk, QString()), QStringLiteral("pzsk"));
    addField(form_, 3, 2, QStringLiteral("套系补款累计"), total_);
    connect(payment_, &QLineEdit::textChanged, this, [this](const QString& text) {
        total_->setText(orders::runningTotal(order_.pzsk, text));
    });

    // chainEnter and the setTabOrder calls below follow the same order, so Enter and Tab walk the
    // fields alike. Focus starts on the amount because employee and date already hold defaults.
    saveButton_->setAutoDefault(true);
    chainEnter({employee_, date_, payment_, saveButton_});
    connect(saveButton_, &QPushButton::clicked, this, &TFormPaiZhaoSk::save);
    setTabOrder(employee_, date_);
    setTabOrder(date_, payment_);
    setTabOrder(payment_, saveButton_);
    payment_->setFocus();
    resize(520, sizeHint().height());
}

void TFormPaiZhaoSk::save() {
    // The version is left unset here. take supplies it when it calls the lambda, and since input
    // is captured by reference, the assignment inside the lambda is what the store call sees.
    orders::ShootingPaymentInput input{employee_->currentText(), date_->text(), payment_->text()};
    // The normalised amount, not the raw text, goes to take and to the receipt, so both show the
    // same parsed figure.
    const QString amount = Money::parse(payment_->text()).toString();
    if (!take(
            [&](std::optional<qint64> version) {
                input.version = version;
                return orders::takeShootingPayment(store::mainDb(), kehuid(), input, branch());
            },
            amount))
        return;
    // The receipt is offered only after a successful take, and declining it still accepts the
    // dialog.
    if (ask(this, QStringLiteral("   是否打印收款凭证？"), QStringLiteral("提示")))
        TFormpaizhaoskdayin2::preview(this, kehuid(), amount, QStringLiteral("套系补款"));
    accept();
}

}  // namespace studio::ui
