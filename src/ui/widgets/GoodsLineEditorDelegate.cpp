/*
 * Builds the in-cell editors of one goods grid. It asks the owning GoodsLineEditor which editor
 * kind each cell takes, fills the editor from the owner's goods lines, and hands the chosen or
 * typed text back through commitCell, never through the item model. Staff cells get a combo box of
 * branch staff names that commits and closes as soon as a name is activated. Price and typed cells
 * get frameless line edits whose accepted keys depend on the cell. Every editor made is registered
 * with the owner through watchCellEditor. A cell of any other kind gets no editor, so it cannot be
 * edited in place.
 */
#include "ui/widgets/GoodsLineEditorDelegate.h"

#include "core/orders/GoodsLinesStore.h"
#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "ui/shell/Messages.h"
#include "ui/widgets/GoodsLineEditor.h"
#include "ui/widgets/KeyFilter.h"

#include <QComboBox>
#include <QLineEdit>

namespace studio::ui {

GoodsCellDelegate::GoodsCellDelegate(GoodsLineEditor* owner, orders::GoodsGrid grid,
                                     QObject* parent)
    : QStyledItemDelegate(parent), owner_(owner), grid_(grid) {}

QWidget* GoodsCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    using Kind = GoodsLineEditor::CellEditor;
    // The owner decides per grid, row and column; this delegate keeps no cell rules of its own.
    const Kind kind = owner_->cellEditor(grid_, index.row(), index.column());
    QWidget* editor = nullptr;
    if (kind == Kind::Staff) {
        auto* list = new QComboBox(parent);
        list->setObjectName(QStringLiteral("staffList"));
        // A database failure only warns; the editor still opens with an empty list.
        try {
            list->addItems(orders::branchStaffNames(store::mainDb(), store::settingsDb()));
        } catch (const DbError& e) {
            warn(owner_, e.userMessage());
        }
        // About 240 pixels of names when it drops down.
        list->setMaxVisibleItems(11);
        // createEditor is const, but commitData and closeEditor are signals that must be emitted
        // on a non-const delegate.
        auto* self = const_cast<GoodsCellDelegate*>(this);
        // activated fires only on a user choice, not on the setCurrentIndex call made in
        // setEditorData, so filling the list never commits by itself. One pick therefore saves the
        // name and ends the edit.
        QObject::connect(list, &QComboBox::activated, list, [self, list] {
            emit self->commitData(list);
            emit self->closeEditor(list);
        });
        editor = list;
    } else if (kind == Kind::Price || kind == Kind::Typed) {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        // A typed cell takes digits only when the goods lines say CellKeys::Digits; any other
        // typed cell, and every price cell, also takes a decimal point.
        const bool digitsOnly =
            kind == Kind::Typed && owner_->lines().cellKeys(grid_, index.row(), index.column()) ==
                                       orders::CellKeys::Digits;
        restrictKeys(edit, digitsOnly ? KeySet::Digits : KeySet::DigitsAndPoint);
        edit->setObjectName(kind == Kind::Price ? QStringLiteral("priceEditor")
                                                : QStringLiteral("cellEditor"));
        editor = edit;
    }
    // A null editor, from any other kind, is returned as is, which leaves the cell not editable.
    if (editor) owner_->watchCellEditor(editor);
    return editor;
}

void GoodsCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = owner_->lines().cell(grid_, index.row(), index.column());
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 when the stored name is not in the list, which leaves no current item;
        // setModelData then keeps the stored name.
        list->setCurrentIndex(list->findText(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(text);
        // Selecting the old value lets the first key typed replace it.
        edit->selectAll();
    }
}

void GoodsCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                     const QModelIndex& index) const {
    QString text;
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A name that is not (or no longer) in the list is kept as it is.
        if (list->currentIndex() < 0) return;
        text = list->currentText();
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        text = edit->text();
    }
    // The model argument is ignored; the owner updates its lines and decides what the grid shows.
    owner_->commitCell(grid_, index.row(), index.column(), text);
}

void GoodsCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex&) const {
    QRect rect = option.rect;
    // A staff combo box is drawn 2 pixels narrower than its cell.
    if (qobject_cast<QComboBox*>(editor)) rect.setWidth(rect.width() - 2);
    editor->setGeometry(rect);
}

}  // namespace studio::ui
