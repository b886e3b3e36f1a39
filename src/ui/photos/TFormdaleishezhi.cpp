/*
 * Dialog for renaming picture categories: the table lists rows_ loaded from the main database, and
 * the line edit mirrors the current row's name. 更改名称, or Enter in the edit, writes that name back
 * under the current row's id. reload(row) refreshes from the store and makes a row current again,
 * clamped into range, so a rename keeps the same position selected. The dialog offers no way to
 * add or remove rows.
 */
#include "ui/photos/TFormdaleishezhi.h"

#include "ui/widgets/NamedButton.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/photos/PhotoSettingsList.h"
#include "ui/shell/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormdaleishezhi::TFormdaleishezhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormdaleishezhi"));
    setWindowTitle(QStringLiteral("图片用途大类设置"));
    auto* layout = new QVBoxLayout(this);
    list_ = makeSettingsList(this, {QStringLiteral("编号"), QStringLiteral("图片大类")});
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("图片大类："), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("DBEdit1"));
    name_->setMaxLength(50);
    caption->setBuddy(name_);
    row->addWidget(caption);
    row->addWidget(name_, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    auto* rename = namedButton(this, QStringLiteral("更改名称"), "Button1");
    auto* closeButton = namedButton(this, QStringLiteral("关闭"), "Button2");
    buttons->addStretch();
    buttons->addWidget(rename);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    connect(rename, &QPushButton::clicked, this, &TFormdaleishezhi::renameCurrent);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(name_, &QLineEdit::returnPressed, this, &TFormdaleishezhi::renameCurrent);
    // currentCellChanged passes the new row first, and only that argument is used, so moving
    // through the table refills the edit.
    connect(list_, &QTableWidget::currentCellChanged, this, [this](int r) { showRow(r); });
    // Opens on the first row.
    reload(0);
    resize(380, 300);
}

void TFormdaleishezhi::reload(int row) {
    try {
        rows_ = production::categories(store::mainDb());
    } catch (const DbError& e) {
        // On failure the list is emptied, and the branch below blanks the edit.
        rows_.clear();
        warn(this, e.userMessage());
    }
    std::vector<QStringList> rows;
    for (const production::Category& c : rows_) rows.push_back({QString::number(c.id), c.dalei});
    fillSettingsList(list_, rows);
    if (rows_.empty()) {
        showRow(-1);
        return;
    }
    // Clamps the row, e.g. 5 with 2 rows gives 1; column 1 holds the name. showRow is called again
    // below because no currentCellChanged is emitted when the current cell does not move.
    list_->setCurrentCell(qBound(0, row, int(rows_.size()) - 1), 1);
    showRow(list_->currentRow());
}

void TFormdaleishezhi::showRow(int row) {
    // Any row outside rows_, including -1 from an empty table, clears the edit.
    name_->setText(row >= 0 && row < int(rows_.size()) ? rows_[size_t(row)].dalei : QString());
}

void TFormdaleishezhi::renameCurrent() {
    const int row = list_->currentRow();
    // With no current row, a click or Enter does nothing.
    if (row < 0 || row >= int(rows_.size())) return;
    try {
        const Status s =
            production::renameCategory(store::mainDb(), rows_[size_t(row)].id, name_->text());
        // A false Status means the store refused the name; the text stays in the edit, which keeps
        // focus.
        if (!s) {
            info(this, s.message());
            name_->setFocus();
            return;
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage(), QStringLiteral("交易错误"));
        return;
    }
    // Reloads at the same row, so the renamed row stays current.
    reload(row);
}

}  // namespace studio::ui
