/*
 * Keeps the list of cancellation reasons. The table shows each stored reason by id and text, a
 * line edit takes a new reason, and 增加 and 删除 store or remove one through orders:: functions on
 * the main database. After each successful change, reload() reads the whole list again instead of
 * editing the table in place, so the rows follow what the database holds.
 */
#include "ui/orders/TFormTDyuanyin.h"

#include "ui/widgets/NamedButton.h"

#include "core/orders/Cancellation.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Schema.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/KeyFilter.h"
#include "ui/widgets/ListView.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormTDyuanyin::TFormTDyuanyin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormTDyuanyin"));
    setWindowTitle(QStringLiteral("退单原因设置"));
    auto* layout = new QVBoxLayout(this);
    using C = models::Columns<orders::Reason>;
    rows_ = new models::RowModel<orders::Reason>(
        {C::number(QStringLiteral("编号"), &orders::Reason::id),
         C::text(QStringLiteral("退单原因"), &orders::Reason::text)},
        this);
    // Rows are keyed by the id as text, which lets addReason find the new row from the id that
    // addCancellationReason returns.
    rows_->setKey([](const orders::Reason& r) { return QString::number(r.id); });
    list_ = new ListView(rows_, QStringLiteral("reasonList"), this);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("退单原因："), this);
    input_ = new QLineEdit(this);
    input_->setObjectName(QStringLiteral("reasonInput"));
    // Typing stops at the stored width of the tdyuanyin column, so the input cannot grow longer
    // than that column.
    input_->setMaxLength(
        schema::columnWidth(QStringLiteral("tdyuanyin"), QStringLiteral("tdyuanyin")));
    caption->setBuddy(input_);
    row->addWidget(caption);
    row->addWidget(input_, 1);
    layout->addLayout(row);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* add = new QPushButton(QStringLiteral("增加"), this);
    add->setObjectName(QStringLiteral("addButton"));
    // An auto-default button in a dialog becomes the default while it has focus, so Enter presses
    // 增加 when it has focus.
    add->setAutoDefault(true);
    auto* remove = namedButton(this, QStringLiteral("删除"), "deleteButton");
    auto* close = namedButton(this, QStringLiteral("关闭"), "closeButton");
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(add, &QPushButton::clicked, this, &TFormTDyuanyin::addReason);
    connect(remove, &QPushButton::clicked, this, &TFormTDyuanyin::deleteReason);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    chainEnter({input_, add});
    // The list is loaded in the constructor, so the table is filled when the dialog first shows.
    reload();
    input_->setFocus();
    resize(420, 420);
}

void TFormTDyuanyin::reload() {
    // The rows are cleared before the read, so a failed read leaves an empty table with a warning
    // rather than stale rows.
    rows_->clear();
    try {
        rows_->setRows(orders::cancellationReasons(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormTDyuanyin::addReason() {
    const QString text = input_->text().trimmed();
    // Blank or whitespace-only input stores nothing, but it still falls through to clear the box
    // and give it focus again.
    if (!text.isEmpty()) {
        qint64 added = 0;
        try {
            added = orders::addCancellationReason(store::mainDb(), text);
        } catch (const DbError& e) {
            warn(this, e.userMessage());
            return;
        }
        // The list is reloaded first, so the new row exists before it is looked up by its id and
        // selected.
        reload();
        list_->selectRowIndex(rows_->rowOfKey(QString::number(added)));
    }
    input_->clear();
    input_->setFocus();
}

void TFormTDyuanyin::deleteReason() {
    const int row = list_->currentRowIndex();
    // A row index below zero means no current row, so nothing is deleted.
    if (row < 0) return;
    try {
        orders::deleteCancellationReason(store::mainDb(), rows_->rowAt(row).id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // Only a successful delete reloads the list; after a failure the table stays as it was.
    reload();
}

}  // namespace studio::ui
