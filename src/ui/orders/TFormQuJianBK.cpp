/*
 * Builds the pickup-supplement dialog for money still owed at pickup. It shows the arrears and
 * collects the amount, the date, the front-desk employee and a performance count of "1" or "2".
 * save passes these to orders::takePickupSupplement through take, offers a printout through
 * ShowPrompt and accepts. The header's handedBack then reports the taken amount, or "0" when
 * nothing was saved.
 */
#include "ui/orders/TFormQuJianBK.h"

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
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormQuJianBK::TFormQuJianBK(qint64 kehuid, const QString& arrears, const QDate& today,
                             QWidget* parent)
    : PaymentWindow(kehuid, QStringLiteral("TFormQuJianBK"), QStringLiteral("取件补款"), parent) {
    outer_->insertWidget(
        0, noteLabel(QStringLiteral("如果客户取件都取走了，那么欠款一定在这个流程交清，\n"
                                    "否则，我们认为您为客户抹零。"),
                     this));
    // An empty arrears argument falls back to the stored qiankuan after parsing it through Money.
    // A non-empty one from the opener is shown exactly as given, without parsing.
    const QString owed = arrears.isEmpty() ? Money::parse(order_.qiankuan).toString() : arrears;
    addField(form_, 0, 0, QStringLiteral("客户欠款："),
             shownValue(owed, QStringLiteral("qiankuan")));
    amount_ = new QLineEdit(this);
    amount_->setObjectName(QStringLiteral("amount"));
    makeAmountField(amount_);
    addField(form_, 1, 0, QStringLiteral("补交金额："), amount_);
    date_ = new QLineEdit(dates::toText(today.isValid() ? today : dates::today()), this);
    date_->setObjectName(QStringLiteral("payDate"));
    makeDateField(date_, TodayOn::Click);
    addField(form_, 2, 0, QStringLiteral("补款时间："), date_);
    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("employee"));
    // No name is preselected here, unlike the shooting payment, which passes the order's fuzeren.
    makeNameList(employee_, allEmployeeNames());
    addField(form_, 3, 0, QStringLiteral("门市负责："), employee_);
    performance_ = new QComboBox(this);
    performance_->setObjectName(QStringLiteral("performanceClass"));
    // The only choices are "1" and "2", and index 1 makes "2" the default.
    performance_->addItems({QStringLiteral("1"), QStringLiteral("2")});
    performance_->setCurrentIndex(1);
    addField(form_, 4, 0, QStringLiteral("算几次业绩？"), performance_);

    saveButton_->setAutoDefault(true);
    // Enter moves from the amount through date, employee and performance to the save button.
    chainEnter({amount_, date_, employee_, performance_, saveButton_});
    connect(saveButton_, &QPushButton::clicked, this, &TFormQuJianBK::save);
    amount_->setFocus();
    resize(420, sizeHint().height());
}

void TFormQuJianBK::save() {
    orders::PickupSupplementInput input{amount_->text(), date_->text(), employee_->currentText(),
                                        performance_->currentText()};
    // The parsed form of the amount goes both to take and to the printout, so they agree even when
    // the text has a different form.
    const QString amount = Money::parse(amount_->text()).toString();
    if (!take(
            [&](std::optional<qint64> version) {
                input.version = version;
                return orders::takePickupSupplement(store::mainDb(), kehuid(), input, branch());
            },
            amount))
        return;
    // The printout gets the pay date after a fromText/toText round trip, so it appears in the
    // dates module's text form rather than as typed.
    if (ShowPrompt(QStringLiteral("提示"), QStringLiteral("是否打印？"), true) == PromptOk)
        TFormpaizhaoskdayin::preview(this, kehuid(), QStringLiteral("取件补款"), amount,
                                     dates::toText(dates::fromText(date_->text())),
                                     QStringLiteral("门　市："), employee_->currentText());
    accept();
}

}  // namespace studio::ui
