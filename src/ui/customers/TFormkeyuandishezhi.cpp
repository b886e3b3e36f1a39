/*
 * Edits the list of customer source areas. Each item holds the area name as its text and the
 * area's database id under Qt::UserRole, with 0 for an area not yet stored. Every itemChanged
 * signal goes to store, which saves the area and writes back its id and text. reload and store's
 * own write-back block signals so their changes do not re-enter store.
 */
#include "ui/customers/TFormkeyuandishezhi.h"

#include "core/customers/Surveys.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/FormParts.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace studio::ui {

TFormkeyuandishezhi::TFormkeyuandishezhi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFormkeyuandishezhi"));
    setWindowTitle(QStringLiteral("客源地设置"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("areaList"));
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    connect(list_, &QListWidget::itemChanged, this, &TFormkeyuandishezhi::store);
    layout->addWidget(list_, 1);
    addCommandRow(layout, this,
                  {{{QStringLiteral("增加"), "addButton", [this] { addArea(); }},
                    {QStringLiteral("删除"), "deleteButton", [this] { deleteArea(); }}},
                   QStringLiteral("关 闭"),
                   CommandRowSpec::Close::Reject});
    reload();
    resize(320, 420);
}

void TFormkeyuandishezhi::reload() {
    // Without the blocker, clearing the list and adding items would fire itemChanged and save each
    // area again.
    const QSignalBlocker block(list_);
    list_->clear();
    try {
        for (const customers::SourceArea& a : customers::sourceAreas(store::mainDb())) {
            auto* item = new QListWidgetItem(a.keyuandi, list_);
            item->setData(Qt::UserRole, a.id);
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        }
    } catch (const DbError& e) {
        warn(this, e.userMessage());
    }
}

void TFormkeyuandishezhi::addArea() {
    auto* item = new QListWidgetItem(list_);
    // Id 0 marks the area as new, so the first save inserts it.
    item->setData(Qt::UserRole, qint64(0));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    list_->setCurrentItem(item);
    // Opens the editor at once; when editing ends, itemChanged runs store.
    list_->editItem(item);
}

void TFormkeyuandishezhi::store(QListWidgetItem* item) {
    customers::SourceArea area{item->data(Qt::UserRole).toLongLong(), item->text()};
    // A new line left blank is skipped, so cancelling leaves an unsaved empty item. An existing
    // area that is emptied is still sent to the save.
    if (area.id == 0 && area.keyuandi.trimmed().isEmpty()) return;  // nothing typed yet
    Status s = Status::success();
    try {
        s = customers::saveSourceArea(store::mainDb(), area);
    } catch (const DbError& e) {
        s = Status::failure(e.userMessage());
    }
    if (!s) {
        warn(this, s.message());
        // Reloading shows what is stored and drops new lines that were never saved.
        reload();
        return;
    }
    // setText would otherwise fire itemChanged and save the area a second time.
    const QSignalBlocker block(list_);
    item->setData(Qt::UserRole, area.id);
    item->setText(area.keyuandi);
}

void TFormkeyuandishezhi::deleteArea() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    const qint64 id = item->data(Qt::UserRole).toLongLong();
    try {
        // An area with id 0 was never stored, so it is only removed from the list.
        if (id != 0) customers::deleteSourceArea(store::mainDb(), id);
    } catch (const DbError& e) {
        warn(this, e.userMessage());
        return;
    }
    // The item is removed only after the database delete has succeeded.
    delete item;
}

}  // namespace studio::ui
