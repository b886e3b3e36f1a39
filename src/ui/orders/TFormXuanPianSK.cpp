/*
 * The selection payment dialog, built over PaymentWindow's loaded order_. Fixed values are shown
 * read-only, and editable fields are prefilled from the order, with today as the pay date. As the
 * amount is typed, the running xpsk total follows it. save copies every field into a
 * SelectionPaymentInput and runs it through take, which supplies the order version. On success it
 * offers the receipt and accepts the dialog.
 */
#include "ui/orders/TFormXuanPianSK.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormpaizhaoskdayin.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace studio::ui {

TFormXuanPianSK::TFormXuanPianSK(qint64 kehuid, const QDate& today, QWidget* parent)
    : PaymentWindow(kehuid, QStringLiteral("TFormXuanPianSK"), QStringLiteral("选片收款"), parent) {
    // The default QDate() is invalid, so a window opened without a date uses dates::today().
    const QString todayText = dates::toText(today.isValid() ? today : dates::today());
    addField(form_, 0, 0, QStringLiteral("编号:"),
             shownValue(QString::number(kehuid), QStringLiteral("kehuid")));
    addField(form_, 0, 2, QStringLiteral("会员卡号："),
             shownValue(order_.member, QStringLiteral("member")));
    addField(form_, 1, 0, QStringLiteral("男宾姓名："),
             shownValue(order_.name, QStringLiteral("name")));
    addField(form_, 1, 2, QStringLiteral("女宾姓名："),
             shownValue(order_.namev, QStringLiteral("namev")));

    payment_ = new QLineEdit(this);
    payment_->setObjectName(QStringLiteral("payment"));
    makeAmountField(payment_);
    addField(form_, 2, 0, QStringLiteral("本次收款："), payment_);
    // Starts as the stored xpsk plus an empty payment, and is recomputed from the stored xpsk on
    // every change to the amount.
    total_ = shownValue(orders::runningTotal(order_.xpsk, QString()), QStringLiteral("xpsk"));
    addField(form_, 2, 2, QStringLiteral("选片收款累计："), total_);
    connect(payment_, &QLineEdit::textChanged, this, [this](const QString& text) {
        total_->setText(orders::runningTotal(order_.xpsk, text));
    });

    addField(form_, 3, 0, QStringLiteral("摄影师："),
             shownValue(order_.photographer, QStringLiteral("photographer")));
    addField(form_, 3, 2, QStringLiteral("套系赠送张数："),
             shownValue(order_.zengsongzhangshu, QStringLiteral("zengsongzhangshu")));
    extraPhotos_ = new QLineEdit(order_.extraPhotos, this);
    extraPhotos_->setObjectName(QStringLiteral("taoxiws"));
    makeCountField(extraPhotos_);
    addField(form_, 4, 0, QStringLiteral("套系外赠送张数："), extraPhotos_);
    bought_ = new QLineEdit(order_.xuanpianzhangshu, this);
    bought_->setObjectName(QStringLiteral("xuanpianzhangshu"));
    makeCountField(bought_, true);
    addField(form_, 4, 2, QStringLiteral("摄影师卖片张数："), bought_);

    discount_ = new QLineEdit(order_.xuanpiandazhe, this);
    discount_->setObjectName(QStringLiteral("xuanpiandazhe"));
    makeAmountField(discount_);
    addField(form_, 5, 0, QStringLiteral("选片打折"), discount_);
    selectionDate_ = new QLineEdit(order_.xunpiandate, this);
    selectionDate_->setObjectName(QStringLiteral("xunpiandate"));
    makeDateField(selectionDate_);
    addField(form_, 5, 2, QStringLiteral("选片时间："), selectionDate_);
    payDate_ = new QLineEdit(todayText, this);
    payDate_->setObjectName(QStringLiteral("payDate"));
    makeDateField(payDate_, TodayOn::Click);
    addField(form_, 6, 0, QStringLiteral("收款时间："), payDate_);
    pickupDate_ = new QLineEdit(order_.qujiandate, this);
    pickupDate_->setObjectName(QStringLiteral("qujiandate"));
    makeDateField(pickupDate_);
    addField(form_, 6, 2, QStringLiteral("取件时间："), pickupDate_);
    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("employee"));
    makeNameList(employee_, branchEmployeeNames());
    addField(form_, 7, 0, QStringLiteral("二次人员："), employee_);

    saveButton_->setAutoDefault(true);
    // The order in which chainEnter links the fields, ending at the save button.
    chainEnter({payment_, extraPhotos_, bought_, discount_, selectionDate_, payDate_, pickupDate_,
                employee_, saveButton_});
    connect(saveButton_, &QPushButton::clicked, this, &TFormXuanPianSK::save);
    payment_->setFocus();
    resize(600, sizeHint().height());
}

void TFormXuanPianSK::save() {
    orders::SelectionPaymentInput input;
    // Every field is passed on as text; the date and number fields are not checked here.
    input.amount = payment_->text();
    input.photosBought = bought_->text();
    input.discount = discount_->text();
    input.selectionDate = selectionDate_->text();
    input.payDate = payDate_->text();
    input.pickupDate = pickupDate_->text();
    input.employee = employee_->currentText();
    input.extraPhotos = extraPhotos_->text();
    // The amount is normalized once, so take and the receipt both see the same value.
    const QString amount = Money::parse(payment_->text()).toString();
    if (!take(
            [&](std::optional<qint64> version) {
                input.version = version;
                return orders::takeSelectionPayment(store::mainDb(), kehuid(), input, branch());
            },
            amount))
        return;
    // The pay date goes through fromText and back through toText for the receipt. The dialog
    // accepts whether or not the receipt is printed.
    if (ShowPrompt(QStringLiteral("提示"), QStringLiteral("是否打印收款？"), true) == PromptOk)
        TFormpaizhaoskdayin::preview(this, kehuid(), QStringLiteral("选片收款"), amount,
                                     dates::toText(dates::fromText(payDate_->text())),
                                     QStringLiteral("二次人员："), employee_->currentText());
    accept();
}

}  // namespace studio::ui
