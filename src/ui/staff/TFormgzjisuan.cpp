/*
 * Edits the commission settings of one salary-sheet row at a time: the first and second scheme
 * rates, overtime and absence. The constructor loads both scheme lists once and shows the row at
 * current. Picking a scheme fills its rate, while the last entry in each box unlocks the rate for
 * typing. previous and next move through the sheet held by the dialog. save writes the four boxes
 * for the shown row only and does not move on.
 */
#include "ui/staff/TFormgzjisuan.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace studio::ui {
namespace {

// The validator must match the whole text, so "12.50", ".5", "12." and an empty box are accepted,
// while "1.2.3" and "-3" are refused.
QLineEdit* amountBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Digits and a point only, as the studio types rates and amounts.
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), box));
    return box;
}

}  // namespace

TFormgzjisuan::TFormgzjisuan(QList<staff::SalaryRow> sheet, int current, QWidget* parent)
    : QDialog(parent), sheet_(std::move(sheet)), current_(current) {
    setObjectName(QStringLiteral("TFormgzjisuan"));
    setWindowTitle(QStringLiteral("提成计算"));
    // If loading fails the dialog is still built with empty lists, so each box then offers only
    // the custom entry.
    try {
        schemes1_ = staff::schemes(store::mainDb(), staff::Stage::First);
        schemes2_ = staff::schemes(store::mainDb(), staff::Stage::Second);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("nameLabel"));
    ye1_ = new QLabel(this);
    ye1_->setObjectName(QStringLiteral("ye1Label"));
    ye2_ = new QLabel(this);
    ye2_->setObjectName(QStringLiteral("ye2Label"));
    form->addRow(QStringLiteral("员工姓名："), name_);
    form->addRow(QStringLiteral("一次业绩："), ye1_);
    form->addRow(QStringLiteral("二次业绩："), ye2_);
    auto schemeBox = [this](const QList<staff::Scheme>& schemes, const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        for (const staff::Scheme& s : schemes) box->addItem(s.label());
        // The custom entry sits at index schemes.size(), past every scheme, which is how
        // schemeChosen tells it apart.
        box->addItem(QStringLiteral("自定义提成方案"));
        box->setCurrentIndex(-1);
        return box;
    };
    scheme1_ = schemeBox(schemes1_, "scheme1");
    scheme2_ = schemeBox(schemes2_, "scheme2");
    rate1_ = amountBox(this, "rate1");
    rate2_ = amountBox(this, "rate2");
    // Rates stay locked until a scheme is chosen.
    rate1_->setReadOnly(true);
    rate2_->setReadOnly(true);
    overtime_ = amountBox(this, "overtime");
    absence_ = amountBox(this, "absence");
    form->addRow(QStringLiteral("请选择一次提成方案"), scheme1_);
    form->addRow(QStringLiteral("一次提成比例："), rate1_);
    form->addRow(QStringLiteral("请选择二次提成方案"), scheme2_);
    form->addRow(QStringLiteral("二次提成比例："), rate2_);
    form->addRow(QStringLiteral("加班费："), overtime_);
    form->addRow(QStringLiteral("考勤（旷工）："), absence_);
    layout->addLayout(form);
    connect(scheme1_, &QComboBox::activated, this,
            [this] { schemeChosen(scheme1_, rate1_, schemes1_); });
    connect(scheme2_, &QComboBox::activated, this,
            [this] { schemeChosen(scheme2_, rate2_, schemes2_); });
    addCommandRow(layout, this,
                  {{{QStringLiteral("保 存"), "saveButton", [this] { save(); }},
                    {QStringLiteral("上一个"), "previousButton", [this] { previous(); }},
                    {QStringLiteral("下一个"), "nextButton", [this] { next(); }}},
                   QStringLiteral("关 闭")});
    showRow(current_);
}

void TFormgzjisuan::showRow(int index) {
    // Out-of-range indices are ignored and current_ keeps its value, so previous on the first row
    // and next on the last do nothing.
    if (index < 0 || index >= sheet_.size()) return;
    current_ = index;
    const staff::SalaryRow& r = sheet_.at(index);
    name_->setText(r.name);
    ye1_->setText(r.ye1.toString());
    ye2_->setText(r.ye2.toString());
    // Only overtime and absence are reset per row; the scheme choices and rate boxes keep what was
    // set for the previous employee.
    overtime_->setText(QStringLiteral("0.00"));
    absence_->setText(QStringLiteral("0.00"));
}

void TFormgzjisuan::schemeChosen(QComboBox* box, QLineEdit* rate,
                                 const QList<staff::Scheme>& schemes) {
    const int i = box->currentIndex();
    // With three schemes, indices 0 to 2 copy that scheme's ti and lock the box. Index 3, the
    // custom entry, clears the box and unlocks it for typing.
    if (i >= 0 && i < schemes.size()) {
        rate->setText(schemes.at(i).ti);
        rate->setReadOnly(true);
    } else {
        rate->clear();
        rate->setReadOnly(false);
        rate->setFocus();
    }
}

bool TFormgzjisuan::save() {
    // Covers a constructor index outside the sheet, in which case no row was ever shown.
    if (current_ < 0 || current_ >= sheet_.size()) return false;
    try {
        // The box texts are sent unchanged, so an empty rate goes through as an empty string.
        const Status s = staff::saveCommission(
            store::mainDb(), sheet_.at(current_).id,
            {rate1_->text(), rate2_->text(), overtime_->text(), absence_->text()});
        if (!s) {
            warn(this, s.message());
            return false;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return false;
    }
    // Success shows no message; only failures are reported.
    return true;
}

void TFormgzjisuan::previous() {
    showRow(current_ - 1);
}

void TFormgzjisuan::next() {
    showRow(current_ + 1);
}

}  // namespace studio::ui
