/*
 * A reprint dialog for one order, used when a print was missed. It prints either the booking
 * sheet, with or without package goods, or the receipt of one payment picked from a list. The
 * constructor fills the payment list once, from the main database, for kehuid_. printBookingForm
 * reads the radio pair and the order's report data, then opens a preview. printReceipt chooses one
 * of three receipt previews from the text of the selected payment's item.
 */
#include "ui/orders/TFormbuda.h"

#include "ui/widgets/NamedButton.h"

#include "core/common/Dates.h"
#include "core/orders/BookingPrint.h"
#include "core/orders/StageOrder.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/BookingPrintPreview.h"
#include "ui/orders/StageFields.h"
#include "ui/orders/TFormpaizhaoskdayin.h"
#include "ui/orders/TFormpaizhaoskdayin2.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/ListView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormbuda::TFormbuda(qint64 kehuid, const QString& card, QWidget* parent)
    : QDialog(parent), kehuid_(kehuid), card_(card) {
    setObjectName(QStringLiteral("TFormbuda"));
    setWindowTitle(QStringLiteral("补打"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(noteLabel(
        QStringLiteral("如果您在打印过程中出现卡纸等情况，错过了打印，那么可以来这里补打。"),
        this));

    auto* bookingRow = new QHBoxLayout;
    bookingRow->addWidget(new QLabel(QStringLiteral("1、补打预约单："), this));
    withoutPackage_ = new QRadioButton(QStringLiteral("不含套系商品"), this);
    withoutPackage_->setObjectName(QStringLiteral("withoutPackage"));
    withPackage_ = new QRadioButton(QStringLiteral("含套系商品"), this);
    withPackage_->setObjectName(QStringLiteral("withPackage"));
    // Checking "含套系商品" here means the booking print uses the with-package sheet unless the user
    // picks the other button.
    withPackage_->setChecked(true);
    auto* printForm = namedButton(this, QStringLiteral("打印"), "printBookingButton");
    bookingRow->addWidget(withoutPackage_);
    bookingRow->addWidget(withPackage_);
    bookingRow->addWidget(printForm);
    bookingRow->addStretch();
    layout->addLayout(bookingRow);
    connect(printForm, &QPushButton::clicked, this, &TFormbuda::printBookingForm);

    auto* receiptRow = new QHBoxLayout;
    auto* receiptCaption =
        new QLabel(QStringLiteral("2、补打收款，先选择补打的项目，然后点打印。"), this);
    auto* printPayment = namedButton(this, QStringLiteral("打印"), "printReceiptButton");
    receiptRow->addWidget(receiptCaption);
    receiptRow->addWidget(printPayment);
    receiptRow->addStretch();
    layout->addLayout(receiptRow);
    connect(printPayment, &QPushButton::clicked, this, &TFormbuda::printReceipt);

    // These five captions are the list's columns. Its rows are loaded just below and are not
    // refreshed while the dialog is open.
    payments_ = models::newPaymentModel(
        {QStringLiteral("序号"), QStringLiteral("收款项目"), QStringLiteral("金额"),
         QStringLiteral("收款日期"), QStringLiteral("收款人")},
        this);
    list_ = new ListView(payments_, QStringLiteral("paymentList"), this);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    receiptCaption->setBuddy(list_);
    layout->addWidget(list_, 1);
    // A failed read only warns, and the dialog still opens with an empty list. printReceipt then
    // sees no current row and asks for a selection.
    try {
        payments_->setRows(orders::orderPayments(store::mainDb(), kehuid_));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* close = namedButton(this, QStringLiteral("关 闭"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(560, 400);
}

void TFormbuda::printBookingForm() {
    // This one value picks both the preview title and the template, so the two always match the
    // checked radio button.
    const orders::BookingSheet sheet = withPackage_->isChecked()
                                           ? orders::BookingSheet::WithPackage
                                           : orders::BookingSheet::WithoutPackage;
    reports::ReportData report;
    // If the read fails, the method returns before the preview, so no sheet is ever shown for an
    // order whose data could not be read.
    try {
        report = orders::bookingSheetData(store::mainDb(), store::settingsDb(), kehuid_);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    previewBookingPrint(this, QStringLiteral("TFormyuyuedayinC"),
                        sheet == orders::BookingSheet::WithPackage
                            ? QStringLiteral("约单打印含套系")
                            : QStringLiteral("约单打印不含套系"),
                        orders::bookingSheetTemplate(sheet), report);
}

void TFormbuda::printReceipt() {
    // A negative index means no row is current. This is also the case when the list loaded empty.
    const int row = list_->currentRowIndex();
    if (row < 0) {
        info(this, QStringLiteral("请先选择补打的项目！"));
        return;
    }
    // The item, amount, date and employee are copied out before any preview opens. Which of them
    // are used depends on the branch below.
    const orders::PaymentRow& payment = payments_->rowAt(row);
    const QString item = payment.item;
    const QString amount = payment.amount.toString();
    const QString date = dates::toText(payment.date);
    const QString employee = payment.employee;
    // The item text must match exactly. An item that matches neither known text, including an
    // unexpected one, falls to the general receipt in the last branch.
    if (item == u"预约收款") {
        reports::ReportData receipt;
        try {
            // This receipt is built with today's date, not the payment's own date. The payment
            // date read above is only passed in the last branch.
            receipt = orders::bookingReceiptData(store::mainDb(), store::settingsDb(), kehuid_,
                                                 dates::today());
        } catch (const DbError& e) {
            warn(this, e.userMessage());
            return;
        }
        // The template is always the with-package one here, whatever the radio pair shows.
        previewBookingPrint(
            this, QStringLiteral("TFormyuyuedayinB"), QStringLiteral("预约收款打印"),
            orders::bookingReceiptTemplate(orders::BookingSheet::WithPackage), receipt);
    } else if (item == u"套系补款" || item == u"更换套系补款") {
        // Both package top-up items share this preview. Note that amount comes before item here,
        // while the general receipt takes item before amount.
        TFormpaizhaoskdayin2::preview(this, kehuid_, amount, item, employee);
    } else {
        TFormpaizhaoskdayin::preview(this, kehuid_, item, amount, date, QStringLiteral("收款人："),
                                     employee);
    }
}

}  // namespace studio::ui
