/*
 * A dialog for choosing one of three booking-sheet templates with radio buttons. Pressing 确定 runs
 * print, which loads the order's booking data and previews it in the chosen template. It then asks
 * whether to preview the deposit receipt as well, and closes the dialog with accept. A DbError at
 * either load shows a warning and leaves the dialog open.
 */
#include "ui/orders/TFormyuyuedayinxuanxiang.h"

#include "core/common/Dates.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/orders/BookingPrintPreview.h"
#include "ui/shell/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace studio::ui {

using orders::BookingSheet;

TFormyuyuedayinxuanxiang::TFormyuyuedayinxuanxiang(qint64 kehuid, QWidget* parent)
    : QDialog(parent), kehuid_(kehuid) {
    setObjectName(QStringLiteral("TFormyuyuedayinxuanxiang"));
    setWindowTitle(QStringLiteral("预约打印选项"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("请选择打印模板"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto* choices = new QVBoxLayout(group);
    withPackage_ = new QRadioButton(QStringLiteral("预约单（含套系内容）"), group);
    withPackage_->setObjectName(QStringLiteral("withPackage"));
    withoutPackage_ = new QRadioButton(QStringLiteral("预约单（不含套系内容）"), group);
    withoutPackage_->setObjectName(QStringLiteral("withoutPackage"));
    oldLayout_ = new QRadioButton(QStringLiteral("预约单（老版本）"), group);
    oldLayout_->setObjectName(QStringLiteral("oldLayout"));
    // One button starts checked, so chosenSheet's fallback to WithPackage matches what the
    // operator sees.
    withPackage_->setChecked(true);
    for (QRadioButton* r : {withPackage_, withoutPackage_, oldLayout_}) choices->addWidget(r);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFormyuyuedayinxuanxiang::print);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    resize(320, 180);
}

// The two other buttons are tested first, so WithPackage is the result whenever neither of them is
// checked.
BookingSheet TFormyuyuedayinxuanxiang::chosenSheet() const {
    if (withoutPackage_->isChecked()) return BookingSheet::WithoutPackage;
    if (oldLayout_->isChecked()) return BookingSheet::OldLayout;
    return BookingSheet::WithPackage;
}

void TFormyuyuedayinxuanxiang::print() {
    const BookingSheet sheet = chosenSheet();
    reports::ReportData report;
    try {
        // The data is loaded before anything is shown. On failure the method returns without
        // accept, so the operator can try again from the same dialog.
        report = orders::bookingSheetData(store::mainDb(), store::settingsDb(), kehuid_);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // The old layout uses its own window names and captions for both previews, and its own receipt
    // template.
    const bool old = sheet == BookingSheet::OldLayout;
    const QString caption = sheet == BookingSheet::WithPackage ? QStringLiteral("约单打印含套系")
                            : sheet == BookingSheet::WithoutPackage
                                ? QStringLiteral("约单打印不含套系")
                                : QStringLiteral("约单打印老版本");
    const QString windowName =
        old ? QStringLiteral("TFormyuyuedayinOld") : QStringLiteral("TFormyuyuedayinC");
    previewBookingPrint(this, windowName, caption, orders::bookingSheetTemplate(sheet), report);

    // The two questions differ only in their leading spaces.
    const QString question =
        old ? QStringLiteral("是否打印收款凭证？") : QStringLiteral("   是否打印收款凭证？");
    if (ask(this, question, QStringLiteral("提示"))) {
        reports::ReportData receipt;
        try {
            // The receipt is dated today. If loading it fails, the sheet preview has already been
            // shown, but the dialog is not accepted.
            receipt = orders::bookingReceiptData(store::mainDb(), store::settingsDb(), kehuid_,
                                                 dates::today());
        } catch (const DbError& e) {
            warn(this, e.userMessage());
            return;
        }
        previewBookingPrint(
            this, old ? QStringLiteral("TFormyuyuedayinOldB") : QStringLiteral("TFormyuyuedayinB"),
            old ? QStringLiteral("预 约 收 款") : QStringLiteral("预约收款打印"),
            orders::bookingReceiptTemplate(sheet), receipt);
    }
    // This is reached whether or not the receipt was printed.
    accept();
}

}  // namespace studio::ui
