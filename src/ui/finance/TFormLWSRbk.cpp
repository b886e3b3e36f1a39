/*
 * Records the pickup payment of one single-item sale. The caller passes the sale id plus the
 * arrears, staff and card it already shows; the dialog shows arrears and staff read-only and fills
 * the date with today. The event filter ticks the finish box as the operator types the amount or
 * enters the date box. save() sends everything to takeSalePickup and, only on success, keeps the
 * stored amount and new arrears and switches from save to print, so print() always works from a
 * payment that has been stored.
 */
#include "ui/finance/TFormLWSRbk.h"

#include "core/common/Dates.h"
#include "core/finance/FinancePrints.h"
#include "core/finance/SingleItem.h"
#include "core/orders/Booking.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/finance/TFormzhichu.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/KeyFilter.h"
#include "ui/widgets/ReportPreview.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormLWSRbk::TFormLWSRbk(qint64 saleId, const QString& arrears, const QString& staff,
                         const QString& card, QWidget* parent)
    : QDialog(parent), saleId_(saleId), staff_(staff), card_(card) {
    setObjectName(QStringLiteral("TFormLWSRbk"));
    setWindowTitle(QStringLiteral("流外取件收款"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    amount_ = addFormBox(form, this, "sk2", QStringLiteral("取件收款"));
    restrictKeys(amount_, KeySet::SignedAmount);
    formatAmountOnLeave(amount_, false);
    // The filters let eventFilter see key presses in the amount box and focus arriving in the date
    // box.
    amount_->installEventFilter(this);
    date_ = addFormBox(form, this, "sk2date", QStringLiteral("收款时间"));
    date_->setReadOnly(true);
    date_->installEventFilter(this);
    arrears_ = addFormBox(form, this, "qiankuan", QStringLiteral("客户欠款"));
    arrears_->setReadOnly(true);
    arrears_->setText(arrears);
    QLineEdit* staffBox = addFormBox(form, this, "ren", QStringLiteral("门市人员"));
    staffBox->setReadOnly(true);
    staffBox->setText(staff);
    finished_ = new QCheckBox(QStringLiteral("取件结束？"), this);
    finished_->setObjectName(QStringLiteral("qjf"));
    form->addRow(QString(), finished_);
    layout->addLayout(form);
    const QList<QPushButton*> buttons =
        addCommandRow(layout, this,
                      {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }},
                        {QStringLiteral("打 印"), "printButton", [this] { print(); }}},
                       QStringLiteral("关 闭"),
                       CommandRowSpec::Close::Reject});
    save_ = buttons.at(0);
    print_ = buttons.at(1);
    // Printing stays off until a save succeeds, because print() uses storedAmount_, which only
    // save() sets.
    print_->setEnabled(false);
    date_->setText(dates::todayText());
    amount_->setFocus();
    resize(340, 240);
}

void TFormLWSRbk::fillDateAndFinish() {
    // The date is only refilled when blank, so a date already shown is never overwritten.
    if (date_->text().trimmed().isEmpty()) date_->setText(dates::todayText());
    finished_->setChecked(true);
}

bool TFormLWSRbk::eventFilter(QObject* watched, QEvent* event) {
    // Taking money at pickup usually ends it: typing the amount or entering the
    // date ticks "取件结束？" (the operator may clear it again).
    if ((watched == amount_ && event->type() == QEvent::KeyPress) ||
        (watched == date_ && event->type() == QEvent::FocusIn))
        fillDateAndFinish();
    // The event always continues to the base handler, so the key still reaches the amount box.
    return QDialog::eventFilter(watched, event);
}

void TFormLWSRbk::save() {
    finance::SalePickupInput in;
    in.amount = amount_->text();
    in.date = date_->text();
    in.staff = staff_;
    in.card = card_;
    in.finished = finished_->isChecked();
    finance::SalePickupResult r;
    try {
        // The branch comes from the settings database on each save, and today's date is passed
        // separately from the date box text. A DbError leaves every field and button as it was, so
        // the operator can try again.
        r = finance::takeSalePickup(store::mainDb(), saleId_, in,
                                    orders::branchId(store::settingsDb()), dates::today());
    } catch (const DbError&) {
        warn(this, QStringLiteral("数据保存错误,请退出该窗口!"), QStringLiteral("错误"));
        return;
    }
    // A refusal from takeSalePickup shows its message and stores nothing here.
    if (!r.ok) {
        info(this, r.message);
        return;
    }
    // The amount and arrears the store returned replace what was typed. Save is then disabled, so
    // this dialog cannot store the same payment twice.
    stored_ = true;
    storedAmount_ = r.amount;
    arrearsAfter_ = r.arrears;
    amount_->setText(r.amount);
    arrears_->setText(r.arrears);
    save_->setEnabled(false);
    print_->setEnabled(true);
}

void TFormLWSRbk::print() {
    reports::ReportData report;
    try {
        // The receipt uses the stored amount, not whatever the amount box holds now.
        report = finance::salePickupReceiptData(store::mainDb(), saleId_, storedAmount_,
                                                date_->text(), staff_);
        report.merge(reports::companyValues(store::settingsDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewReport(this, QStringLiteral("流外取件收款"), QStringLiteral("流外取件收款"), report);
}

}  // namespace studio::ui
