/*
 * Dialog for the list of picture usages: the table on the left shows rows_, and reload fills both
 * from the main database. The entry and the 添 加 and 删 除 buttons on the right add a usage or delete
 * the selected one. Each edit goes to the store first and only then reloads, so the table's row
 * order follows rows_ and a table row can index it. Database errors are caught and shown in a
 * message box; they do not leave the dialog.
 */
#include "ui/photos/TFormYongtu.h"

#include "ui/widgets/NamedButton.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/photos/PhotoSettingsList.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormYongtu::TFormYongtu(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormYongtu"));
    setWindowTitle(QStringLiteral("图片用途设置"));
    auto* layout = new QHBoxLayout(this);
    // Two columns: the usage id as text and the usage name.
    list_ = makeSettingsList(this, {QStringLiteral("编号"), QStringLiteral("图片用途")});
    list_->setToolTip(QStringLiteral("点左边表格，选中要删除的，然后在点‘删除’。"));
    layout->addWidget(list_, 1);
    auto* side = new QVBoxLayout;
    auto* caption = new QLabel(QStringLiteral("图片用途："), this);
    entry_ = new QLineEdit(this);
    entry_->setObjectName(QStringLiteral("DBEdit1"));
    entry_->setMaxLength(100);
    entry_->setToolTip(
        QStringLiteral("在这里输入想添加的内容，然后点添加。当这里有项目的时候，可以先点添加。"));
    caption->setBuddy(entry_);
    side->addWidget(caption);
    side->addWidget(entry_);
    auto* add = namedButton(this, QStringLiteral("添 加"), "Button1");
    add->setToolTip(entry_->toolTip());
    auto* remove = namedButton(this, QStringLiteral("删 除"), "Button2");
    remove->setToolTip(list_->toolTip());
    auto* closeButton = namedButton(this, QStringLiteral("关 闭"), "closeButton");
    side->addWidget(add);
    side->addWidget(remove);
    side->addStretch();
    side->addWidget(closeButton);
    layout->addLayout(side);
    connect(add, &QPushButton::clicked, this, &TFormYongtu::addUsage);
    connect(remove, &QPushButton::clicked, this, &TFormYongtu::deleteUsage);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in the entry goes to 添 加, where a second Enter adds.
    chainEnter({entry_, add});
    // Loads before the dialog is shown, so it opens with the current list.
    reload();
    resize(460, 360);
}

void TFormYongtu::reload() {
    try {
        // On failure rows_ is emptied, so the table is blank rather than stale, and deleteUsage's
        // bounds check then refuses every row.
        rows_ = production::usages(store::mainDb());
    } catch (const DbError& e) {
        rows_.clear();
        warn(this, e.userMessage());
    }
    std::vector<QStringList> rows;
    for (const production::Usage& u : rows_) rows.push_back({QString::number(u.id), u.yongtu});
    fillSettingsList(list_, rows);
}

void TFormYongtu::addUsage() {
    try {
        // A false Status means the store refused the text; the text stays in the entry for
        // editing. A DbError means the transaction itself failed.
        const Status s = production::addUsage(store::mainDb(), entry_->text());
        if (!s) {
            info(this, s.message());
            entry_->setFocus();
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage(), QStringLiteral("交易错误"));
        return;
    }
    // Reloads only after a successful add, then selects the last table row; on an empty table that
    // row is -1 and nothing is selected.
    reload();
    list_->selectRow(list_->rowCount() - 1);
    entry_->clear();
    entry_->setFocus();
}

void TFormYongtu::deleteUsage() {
    const int row = list_->currentRow();
    // Needs both a current row inside rows_ and a non-empty selection, since the current cell can
    // stay set after the selection has been cleared.
    if (row < 0 || row >= int(rows_.size()) || list_->selectedItems().isEmpty()) {
        info(this, QStringLiteral("点左边表格，选中要删除的，然后在点‘删除’。"));
        return;
    }
    try {
        production::deleteUsage(store::mainDb(), rows_[size_t(row)].id);
    } catch (const DbError& e) {
        warn(this, e.userMessage(), QStringLiteral("交易错误"));
    }
    // Runs even after a failed delete, so the table shows what the database now holds.
    reload();
}

}  // namespace studio::ui
