/*
 * Records one employee reward or one penalty. The constructor fills the two Entry slots with their
 * kinds and builds one page for each. Each page's save button passes its own Entry to save, which
 * sends the fields to staff::saveReward and closes the dialog on success. The third tab has no
 * content and only closes the window when chosen. The page lambdas capture pointers into entries_,
 * which lives as long as the dialog.
 */
#include "ui/staff/TFormJIANGFA.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"
#include "core/orders/GoodsLinesStore.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/staff/StaffParts.h"
#include "ui/widgets/NamedButton.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace studio::ui {

TFormJIANGFA::TFormJIANGFA(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormJIANGFA"));
    setWindowTitle(QStringLiteral("员工奖罚"));
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(tabs_);
    // Kinds must be set before makePage runs, because it reads e.kind to pick the captions.
    entries_[0].kind = staff::RewardKind::Reward;
    entries_[1].kind = staff::RewardKind::Penalty;
    tabs_->addTab(makePage(entries_[0]), QStringLiteral("奖  励"));
    tabs_->addTab(makePage(entries_[1]), QStringLiteral("处  罚"));
    tabs_->addTab(new QWidget(tabs_), QStringLiteral(" 关 闭 "));
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 2 is the empty " 关 闭 " tab added just above.
        if (index == 2) close();
    });
    resize(460, 320);
}

QWidget* TFormJIANGFA::makePage(Entry& e) {
    const bool reward = e.kind == staff::RewardKind::Reward;
    auto* page = new QWidget(tabs_);
    auto* v = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    e.name = new QComboBox(page);
    e.name->setObjectName(QStringLiteral("nameBox"));
    e.name->setEditable(true);
    // A failed load of staff names only warns; the box stays editable, so a name can still be
    // typed.
    try {
        e.name->addItems(orders::branchStaffNames(store::mainDb(), store::settingsDb()));
    } catch (const DbError& err) {
        warn(this, err.userMessage());
    }
    // Index -1 leaves the box empty instead of preselecting the first employee.
    e.name->setCurrentIndex(-1);
    auto box = [page, form](const char* name, const QString& caption) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, edit);
        return edit;
    };
    form->addRow(QStringLiteral("员工姓名："), e.name);
    e.reason =
        box("reasonBox", reward ? QStringLiteral("奖励原因：") : QStringLiteral("处罚原因："));
    e.amount = box("amountBox", QStringLiteral("金额"));
    // The pattern takes digits with at most one dot, so an empty text or a lone dot is also
    // accepted here.
    e.amount->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), e.amount));
    e.signature = box("signatureBox", QStringLiteral("经理签字："));
    e.date = box("dateBox", reward ? QStringLiteral("奖励时间：") : QStringLiteral("处罚日期："));
    e.lastDate = dates::todayText();
    e.date->setText(e.lastDate);
    v->addLayout(form);
    Entry* pe = &e;
    // When editing ends, an amount Money can parse is rewritten in Money's own text form;
    // unparsable text is left as typed for saveReward to judge.
    connect(e.amount, &QLineEdit::editingFinished, this, [pe] {
        if (const auto m = Money::tryParse(pe->amount->text().trimmed()))
            pe->amount->setText(m->toString());
    });
    // An invalid date is replaced by the last valid text, so the box never keeps a wrong date once
    // editing ends; lastDate starts as today's text.
    connect(e.date, &QLineEdit::editingFinished, this, [pe] {
        if (dates::isValidText(pe->date->text()))
            pe->lastDate = pe->date->text().trimmed();
        else
            pe->date->setText(pe->lastDate);
    });
    auto* row = new QHBoxLayout;
    QPushButton* save = namedButton(page, QStringLiteral("保存"), "saveButton");
    connect(save, &QPushButton::clicked, this, [this, pe] { this->save(*pe); });
    row->addStretch();
    row->addWidget(save);
    v->addLayout(row);
    v->addStretch();
    return page;
}

bool TFormJIANGFA::save(Entry& e) {
    // The date is checked again here so an invalid text is never sent, whatever state the box's
    // editing signal left it in.
    if (!dates::isValidText(e.date->text())) e.date->setText(e.lastDate);
    const staff::RewardDraft draft{e.name->currentText(), e.reason->text(), e.amount->text(),
                                   e.signature->text(),   e.date->text(),   currentBranch()};
    try {
        // A failed Status supplies the message shown; only a successful save reaches accept, which
        // closes the modal dialog as accepted.
        if (const Status s = staff::saveReward(store::mainDb(), e.kind, draft); !s) {
            warn(this, s.message());
            return false;
        }
    } catch (const DbError& err) {
        warn(this, err.userMessage());
        return false;
    }
    info(this, QStringLiteral("保存成功！"));
    accept();
    return true;
}

}  // namespace studio::ui
