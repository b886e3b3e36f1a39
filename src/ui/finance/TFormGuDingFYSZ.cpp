/*
 * Maintains the list of cost items that cost entries are booked against. The dialog shows the
 * items from the main database, adds the name typed in the box and deletes the selected row. After
 * every change it rereads the whole list through reload. Every database error is shown as a
 * warning, and the list keeps what it showed before.
 */
#include "ui/finance/TFormGuDingFYSZ.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"
#include "ui/widgets/KeyFilter.h"
#include "ui/widgets/ListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio::ui {

TFormGuDingFYSZ::TFormGuDingFYSZ(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormGuDingFYSZ"));
    setWindowTitle(QStringLiteral("经营性费用与固定费用设置"));
    auto* layout = new QVBoxLayout(this);
    using C = models::Columns<finance::CostItem>;
    rows_ = new models::RowModel<finance::CostItem>(
        {C::text(QStringLiteral("项目名称"), &finance::CostItem::name)}, this);
    list_ = new ListView(rows_, QStringLiteral("itemList"), this);
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("固定费用与经营性费用项目名称："), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("xiangmu"));
    // Input stops at 50 characters. Any other check on the name is left to finance::addCostItem.
    name_->setMaxLength(50);
    caption->setBuddy(name_);
    row->addWidget(caption);
    row->addWidget(name_, 1);
    layout->addLayout(row);
    addHint(layout, this,
            QStringLiteral("输入你想添加的费用名称，然后点添加。如果删除请点右边的") +
                QStringLiteral("项目名称里的具体项目，然后点删除。"));
    const QList<QPushButton*> buttons =
        addCommandRow(layout, this,
                      {{{QStringLiteral("添 加"), "addButton", [this] { add(); }},
                        {QStringLiteral("删 除"), "deleteButton", [this] { remove(); }}},
                       QStringLiteral("关 闭")});
    // buttons.first() is the "添 加" button, the first command passed to addCommandRow.
    chainEnter({name_, buttons.first()});
    reload();
    resize(460, 420);
}

void TFormGuDingFYSZ::reload() {
    try {
        // On DbError the model keeps its previous rows, so a failed reload leaves the old list on
        // screen.
        rows_->setRows(finance::costItems(store::mainDb()));
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormGuDingFYSZ::add() {
    try {
        // The text goes to the store as typed. On failure the box keeps it so the operator can
        // correct it and try again.
        finance::addCostItem(store::mainDb(), name_->text());
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    name_->clear();
    name_->setFocus();
    reload();
}

void TFormGuDingFYSZ::remove() {
    // A negative index means no row is selected, and then delete does nothing.
    const int row = list_->currentRowIndex();
    if (row < 0) return;
    try {
        // The id is read from the model before reload replaces the rows.
        finance::deleteCostItem(store::mainDb(), rows_->rowAt(row).id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    reload();
    // Success is reported only after the list has been reread, so the deleted item is already gone
    // when the message appears.
    info(this, QStringLiteral("删除成功！"));
}

}  // namespace studio::ui
