/*
 * Takes a goods supplement, or in refund mode a goods refund, for one customer's order. The public
 * constructor picks the mode's captions through textsFor and hands them to the protected
 * constructor. That constructor puts the notes above the PaymentWindow base's form and adds the
 * customer number, member card, both names, and the amount, date and employee inputs. save sends
 * those three inputs with a refund flag through the base's take. Only if take succeeds does it
 * offer a printed receipt and accept the dialog.
 */
#include "ui/orders/TFormBuKuan.h"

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

// Only Refund gets its own caption, notes and amount and date labels; every other mode gets the
// supplement texts. Both modes share the object name and the print question.
TFormBuKuan::Texts TFormBuKuan::textsFor(Mode mode) {
    if (mode == Mode::Refund)
        return {QStringLiteral("TFormBuKuan"),
                QStringLiteral("商品退款"),
                QStringLiteral("商品退款是对已收款的商品进行退货退款，您先在增加商品里选择退货\n"
                               "商品然后按鼠标右键点“退货”，在到这里退款给客户。"),
                QStringLiteral("退款金额"),
                QStringLiteral("退款时间"),
                QStringLiteral("  是否打印？")};
    return {
        QStringLiteral("TFormBuKuan"),
        QStringLiteral("商品补款"),
        QStringLiteral(
            "商品补款通常是对客户增加商品的补款，您先在增加商品\n里录入商品，然后在到这里收款。"),
        QStringLiteral("补款金额"),
        QStringLiteral("补款时间"),
        QStringLiteral("  是否打印？")};
}

// The delegated constructor finishes first and already resizes to 540 wide, so a refund window
// ends up 600 wide.
TFormBuKuan::TFormBuKuan(qint64 kehuid, Mode mode, const QDate& today, QWidget* parent)
    : TFormBuKuan(kehuid, mode, today, textsFor(mode), parent) {
    // The refund's explanation is longer.
    if (mode == Mode::Refund) resize(width() + 60, height());
}

TFormBuKuan::TFormBuKuan(qint64 kehuid, Mode mode, const QDate& today, const Texts& texts,
                         QWidget* parent)
    : PaymentWindow(kehuid, texts.objectName, texts.caption, parent),
      mode_(mode),
      printQuestion_(texts.printQuestion) {
    // Index 0 of outer_ puts the notes above every widget the base has already laid out.
    QLabel* notes = noteLabel(texts.notes, this);
    notes->setObjectName(QStringLiteral("notes"));
    outer_->insertWidget(0, notes);
    addField(form_, 0, 0, QStringLiteral("客户编号"),
             shownValue(QString::number(kehuid), QStringLiteral("kehuid")));
    addField(form_, 0, 2, QStringLiteral("会员卡号"),
             shownValue(order_.member, QStringLiteral("member")));
    addField(form_, 1, 0, QStringLiteral("男宾姓名"),
             shownValue(order_.name, QStringLiteral("name")));
    addField(form_, 1, 2, QStringLiteral("女宾姓名"),
             shownValue(order_.namev, QStringLiteral("namev")));
    amount_ = new QLineEdit(this);
    amount_->setObjectName(QStringLiteral("amount"));
    makeAmountField(amount_);
    addField(form_, 2, 0, texts.amountCaption, amount_)
        ->setObjectName(QStringLiteral("amountCaption"));
    // A default-constructed (invalid) date means "use the current date", so callers may leave it
    // out.
    date_ = new QLineEdit(dates::toText(today.isValid() ? today : dates::today()), this);
    date_->setObjectName(QStringLiteral("payDate"));
    makeDateField(date_, TodayOn::Click);
    addField(form_, 2, 2, texts.dateCaption, date_)->setObjectName(QStringLiteral("dateCaption"));
    employee_ = new QComboBox(this);
    employee_->setObjectName(QStringLiteral("employee"));
    makeNameList(employee_, allEmployeeNames());
    // The function itself is passed, not its result, so the names can be read again when the list
    // drops down.
    refillOnDropDown(employee_, allEmployeeNames);
    addField(form_, 3, 0, QStringLiteral("二次消费"), employee_);

    saveButton_->setAutoDefault(true);
    // Enter walks amount, then date, then employee, then the save button, which is auto-default so
    // Enter on it saves.
    chainEnter({amount_, date_, employee_, saveButton_});
    connect(saveButton_, &QPushButton::clicked, this, &TFormBuKuan::save);
    amount_->setFocus();
    resize(540, sizeHint().height());
}

void TFormBuKuan::save() {
    // The last member is true only in Refund mode; the version is filled in later by the take
    // callback.
    orders::GoodsSupplementInput input{amount_->text(), date_->text(), employee_->currentText(),
                                       mode_ == Mode::Refund};
    // take supplies the version to use, and the lambda stores it on input before the store call.
    // On failure the method returns here, with the dialog still open and nothing printed.
    if (!take([&](std::optional<qint64> version) {
            input.version = version;
            return orders::takeGoodsSupplement(store::mainDb(), kehuid(), input, branch());
        }))
        return;
    // The receipt names the item by mode. The typed date is parsed and written back out so the
    // printout uses the standard text form.
    if (ShowPrompt(QStringLiteral("提示"), printQuestion_, true) == PromptOk) {
        const QString item =
            mode_ == Mode::Refund ? QStringLiteral("商品退款") : QStringLiteral("商品补款");
        TFormpaizhaoskdayin::preview(this, kehuid(), item, newTotal(),
                                     dates::toText(dates::fromText(date_->text())),
                                     QStringLiteral("经手人："), employee_->currentText());
    }
    // Reached after a successful take whether or not a receipt was printed.
    accept();
}

}  // namespace studio::ui
