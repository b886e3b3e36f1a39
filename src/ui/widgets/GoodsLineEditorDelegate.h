#pragma once

#include "core/orders/GoodsLines.h"

#include <QStyledItemDelegate>

namespace studio::ui {

class GoodsLineEditor;

// The in-cell editors of one goods list: the staff list and the price editor of the
// added list, and key-filtered edit boxes where a column may be typed into. What the
// editor returns goes to the goods lines, never straight into the grid.
class GoodsCellDelegate : public QStyledItemDelegate {
public:
    GoodsCellDelegate(GoodsLineEditor* owner, orders::GoodsGrid grid, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    GoodsLineEditor* owner_;
    orders::GoodsGrid grid_;
};

}  // namespace studio::ui
