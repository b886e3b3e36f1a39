/*
 * Records a cash payment out of the till. The dialog collects the reason, amount, date, the person
 * who drew the money and the manager, and save hands these as raw text, together with the current
 * branch, to finance::addCashExpense. A refused draft shows its status message and keeps the
 * dialog open; only a successful save closes it with accept. The amount box is tidied on leaving
 * by AmountOnLeave, an event filter owned by the box, which formatAmountOnLeave also connects to
 * the Enter key.
 */
#include "ui/finance/TFormzhichu.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/finance/Expenses.h"
#include "core/orders/Booking.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/KeyFilter.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace studio::ui {

namespace {

// Watches focus leaving rather than editingFinished, which stays silent when a box
// is visited and left without a change: a visited empty box must still become 0.00.
class AmountOnLeave : public QObject {
public:
    // Parented to the box, so the watcher is destroyed with it and needs no separate owner.
    AmountOnLeave(QLineEdit* box, bool emptyBecomesZero)
        : QObject(box), box_(box), emptyBecomesZero_(emptyBecomesZero) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Returns the base result, so the focus-out event still reaches the box; the filter only
        // reformats and never swallows the event.
        if (watched == box_ && event->type() == QEvent::FocusOut) format();
        return QObject::eventFilter(watched, event);
    }

    // Whitespace is trimmed first. An empty box becomes 0.00 only when emptyBecomesZero is set.
    // Text that Money::tryParse accepts is rewritten in Money's own text form, and text it rejects
    // is left untouched for the save to refuse.
    void format() {
        const QString text = box_->text().trimmed();
        if (text.isEmpty()) {
            if (emptyBecomesZero_) box_->setText(QStringLiteral("0.00"));
            return;
        }
        if (const auto amount = Money::tryParse(text)) box_->setText(amount->toString());
    }

private:
    QLineEdit* box_;
    bool emptyBecomesZero_;
};

}  // namespace

void formatAmountOnLeave(QLineEdit* box, bool emptyBecomesZero) {
    // The watcher serves both as the event filter and as the receiver of returnPressed, so one
    // object formats on leaving and on Enter.
    auto* watcher = new AmountOnLeave(box, emptyBecomesZero);
    box->installEventFilter(watcher);
    // Enter formats too, before the focus moves on.
    QObject::connect(box, &QLineEdit::returnPressed, watcher, &AmountOnLeave::format);
}

TFormzhichu::TFormzhichu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormzhichu"));
    setWindowTitle(QStringLiteral("现金支出"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    reason_ = addFormBox(form, this, "yuanyin", QStringLiteral("支出原因"));
    reason_->setMaxLength(40);
    amount_ = addFormBox(form, this, "jine", QStringLiteral("支出金额"));
    restrictKeys(amount_, KeySet::SignedAmount);
    // With true, an amount box that is visited and left empty reads 0.00 before the save.
    formatAmountOnLeave(amount_, true);
    date_ = addFormBox(form, this, "zdate", QStringLiteral("支出日期"));
    restrictKeys(date_, KeySet::Date);
    // The date box starts with today's text and accepts only date keys. Whether the text is a
    // valid date is left to the save's status.
    date_->setText(dates::todayText());
    drawnBy_ = addFormBox(form, this, "zhikuanren", QStringLiteral("支款人"));
    drawnBy_->setMaxLength(8);
    manager_ = addFormBox(form, this, "jingliqianzi", QStringLiteral("经 理"));
    manager_->setMaxLength(8);
    layout->addLayout(form);
    chainEnter({reason_, amount_, date_, drawnBy_, manager_});
    addHint(layout, this, QStringLiteral("只要现金是从公款支出的都要做详细记录，比如中午买盒饭。"));
    addHint(layout, this, QStringLiteral("该数据直接进入日财务报表，做支出统计。"), "hint2");
    addCommandRow(layout, this,
                  {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }}},
                   QStringLiteral("关 闭"),
                   CommandRowSpec::Close::Reject});
    reason_->setFocus();
    resize(420, 300);
}

void TFormzhichu::save() {
    // The branch is read from the settings database at the moment of saving, not when the dialog
    // opens.
    const finance::CashExpenseDraft draft{reason_->text(),  amount_->text(),
                                          date_->text(),    drawnBy_->text(),
                                          manager_->text(), orders::branchId(store::settingsDb())};
    try {
        // A status that is not ok is a refusal and is shown as information; a DbError is shown as
        // a warning. Both return without accept, so the typed values stay for correction.
        if (const Status s = finance::addCashExpense(store::mainDb(), draft); !s) {
            info(this, s.message());
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    accept();
}

}  // namespace studio::ui
