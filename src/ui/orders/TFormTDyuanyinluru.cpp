/*
 * Takes an order out of the books in one of two ways, chosen by radio button. Withdrawal asks for
 * confirmation, naming the number of payment rows, and then calls orders::withdrawBooking. A real
 * cancellation collects up to two reasons, a date, a refund amount and a note, and calls
 * orders::cancelOrder. The constructor shows the order's identifying values read-only and fills
 * both reason boxes from the stored reasons. showMode() reveals the refund fields and the save
 * button only once a choice is made. save() passes the version set through setOrderVersion to
 * either call, reports a refused Status or a DbError while staying open, and marks the order
 * cancelled and accepts only on success.
 */
#include "ui/orders/TFormTDyuanyinluru.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/Cancellation.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/StageFields.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormTDyuanyinluru::TFormTDyuanyinluru(qint64 kehuid, const QString& name, const QString& namev,
                                       const QDate& today, const QString& card,
                                       const QString& fuzeren, QWidget* parent)
    : QDialog(parent), kehuid_(kehuid), card_(card) {
    setObjectName(QStringLiteral("TFormTDyuanyinluru"));
    setWindowTitle(QStringLiteral("退单原因"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteLabel(
        QStringLiteral("如果您选择“真的退单”，请填写退款金额和退款备注，还有退单原因，以便\n"
                       "找出我们的不足。退款备注最好要注明退的是哪个单子，详细一些比较好。\n"
                       "如果选择“删除约单”，该单子就会彻底删除了，包括收款记录。"),
        this));
    auto* who = new QGridLayout;
    // Each identifying value goes into a read-only line edit named after its field, which shows
    // the value without letting it be changed.
    auto shownText = [this](const QString& text, const QString& objectName) {
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(objectName);
        edit->setReadOnly(true);
        return edit;
    };
    addField(who, 0, 0, QStringLiteral("客户编号"),
             shownText(QString::number(kehuid), QStringLiteral("kehuid")));
    addField(who, 0, 2, QStringLiteral("会员卡号"), shownText(card, QStringLiteral("member")));
    addField(who, 1, 0, QStringLiteral("男"), shownText(name, QStringLiteral("name")));
    addField(who, 1, 2, QStringLiteral("女"), shownText(namev, QStringLiteral("namev")));
    addField(who, 2, 0, QStringLiteral("定单人员"), shownText(fuzeren, QStringLiteral("fuzeren")));
    layout->addLayout(who);

    withdraw_ = new QRadioButton(
        QStringLiteral(
            "1、删除约单。该操作将会删除所有与该客户相关的资料，包括收款等。如果您录入错误想\n"
            "重新录入，可以选择这个。"),
        this);
    withdraw_->setObjectName(QStringLiteral("withdrawChoice"));
    cancel_ = new QRadioButton(
        QStringLiteral("2、真的退单，并退款给客户，在财务报表里会出现退款金额。"), this);
    cancel_->setObjectName(QStringLiteral("cancelChoice"));
    layout->addWidget(withdraw_);
    layout->addWidget(cancel_);

    cancelFields_ = new QWidget(this);
    auto* fields = new QGridLayout(cancelFields_);
    fields->setContentsMargins(16, 0, 0, 0);
    reason1_ = new QComboBox(cancelFields_);
    reason1_->setObjectName(QStringLiteral("reason1"));
    reason2_ = new QComboBox(cancelFields_);
    reason2_->setObjectName(QStringLiteral("reason2"));
    try {
        for (QComboBox* list : {reason1_, reason2_}) {
            // A blank first entry with data 0 stands for no reason. save() reads currentData(), so
            // a box left untouched sends 0.
            list->addItem(QString(), 0);
            // The reasons are read once for each box. A DbError ends the whole loop, so reason2_
            // can be left with no items; an empty box's currentData() is invalid, and toLongLong()
            // turns it into 0 as well.
            for (const orders::Reason& r : orders::cancellationReasons(store::mainDb()))
                list->addItem(r.text, r.id);
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    addField(fields, 0, 0, QStringLiteral("退单原因一："), reason1_);
    addField(fields, 1, 0, QStringLiteral("退单原因二："), reason2_);
    // An invalid today passed in falls back to the current date from dates::today().
    date_ = new QLineEdit(dates::toText(today.isValid() ? today : dates::today()), cancelFields_);
    date_->setObjectName(QStringLiteral("cancelDate"));
    makeDateField(date_);
    addField(fields, 2, 0, QStringLiteral("退单日期："), date_);
    amount_ = new QLineEdit(cancelFields_);
    amount_->setObjectName(QStringLiteral("refundAmount"));
    makeCountField(amount_, true);
    addField(fields, 3, 0, QStringLiteral("退款金额："), amount_);
    fields->addWidget(noteLabel(QStringLiteral("不需要输入负号"), cancelFields_), 3, 2);
    note_ = new QLineEdit(cancelFields_);
    note_->setObjectName(QStringLiteral("refundNote"));
    addField(fields, 4, 0, QStringLiteral("退款备注："), note_, 2);
    layout->addWidget(cancelFields_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* saveButton = namedButton(this, QStringLiteral("保 存"), "saveButton");
    saveButton_ = saveButton;
    auto* closeButton = namedButton(this, QStringLiteral("关 闭"), "closeButton");
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &TFormTDyuanyinluru::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Both radio buttons feed showMode(). As auto-exclusive siblings, checking one unchecks the
    // other, so the visible fields follow whichever is checked.
    connect(withdraw_, &QRadioButton::toggled, this, &TFormTDyuanyinluru::showMode);
    connect(cancel_, &QRadioButton::toggled, this, &TFormTDyuanyinluru::showMode);
    chainEnter({reason1_, reason2_, date_, amount_, note_, saveButton});
    // Nothing is chosen for the operator: deleting an order and its payments is a
    // choice made on purpose, and 保 存 appears only once one is made.
    showMode();
    resize(620, sizeHint().height());
}

void TFormTDyuanyinluru::showMode() {
    // The refund fields belong only to a real cancellation, while the save button needs either
    // choice; with neither checked there is no save button.
    cancelFields_->setVisible(cancel_->isChecked());
    saveButton_->setVisible(withdraw_->isChecked() || cancel_->isChecked());
}

void TFormTDyuanyinluru::save() {
    const QSqlDatabase db = store::mainDb();
    try {
        // Withdrawal first counts the order's payment rows so the question can say how many will
        // be deleted with the order. Answering no returns without any change.
        if (withdraw_->isChecked()) {
            const int payments = orders::journalRowsOf(db, kehuid_);
            if (!ask(this,
                     QStringLiteral("确定要删除定单 %1（会员卡号 %2）吗？\n该定单的 %3 "
                                    "条收款记录也将一起删除，删除后不能恢复。")
                         .arg(kehuid_)
                         .arg(card_)
                         .arg(payments),
                     QStringLiteral("删除约单")))
                return;
            // version_ is empty unless setOrderVersion was called. A false Status is shown with
            // info, and the dialog stays open for another try.
            const Status status = orders::withdrawBooking(db, kehuid_, version_);
            if (!status) {
                info(this, status.message());
                return;
            }
        } else if (cancel_->isChecked()) {
            orders::CancellationInput in;
            // Date, amount and note go over as typed text. orders::cancelOrder gets them together
            // with both reason ids, the version and the branch, and its Status decides whether the
            // dialog closes.
            in.date = date_->text();
            in.amount = amount_->text();
            in.note = note_->text();
            in.reason1 = reason1_->currentData().toLongLong();
            in.reason2 = reason2_->currentData().toLongLong();
            in.version = version_;
            const Status status = orders::cancelOrder(db, kehuid_, in, branch());
            if (!status) {
                info(this, status.message());
                return;
            }
        } else {
            // save() is a public slot, so it can be called with neither choice checked; in that
            // case it returns without doing anything.
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // This line is reached only after one of the two calls succeeded, so cancelled() is true
    // exactly when the order was withdrawn or cancelled.
    cancelled_ = true;
    accept();
}

}  // namespace studio::ui
