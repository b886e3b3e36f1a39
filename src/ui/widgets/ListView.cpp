/*
 * Provides a non-editable, single-row-selecting table view over a TableModel, and a right-click
 * filter that any item view can use. The view takes ownership of an ownerless model, starts
 * unsorted, refits its columns on every model reset, and turns a double click or Enter on a chosen
 * row into rowActivated. currentRowIndex counts a row only when it is both current and selected;
 * selectRowIndex clears the choice for any row outside the model.
 */
#include "ui/widgets/ListView.h"

#include "ui/models/TableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace studio::ui {
namespace {

class RightClickChooses : public QObject {
public:
    explicit RightClickChooses(QAbstractItemView* view) : QObject(view), view_(view) {
        // Mouse presses reach the viewport, not the view itself, so the filter is installed there.
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            const QModelIndex index =
                view_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            if (index.isValid()) {
                // In a row-selecting view the whole row becomes selected; otherwise only the cell
                // under the mouse.
                const auto flags =
                    view_->selectionBehavior() == QAbstractItemView::SelectRows
                        ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                        : QItemSelectionModel::ClearAndSelect;
                view_->selectionModel()->setCurrentIndex(index, flags);
            }
        }
        // The press is never consumed, so context-menu handling still runs after the row is
        // chosen.
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView* view_;
};

}  // namespace

void selectRowOnRightClick(QAbstractItemView* view) {
    new RightClickChooses(view);
}

ListView::ListView(models::TableModel* model, const QString& objectName, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(objectName);
    // A model that already has a parent stays with that parent.
    if (!model_->parent()) model_->setParent(this);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(22);
    // No sort until the operator asks for one: the list keeps the order it was given.
    horizontalHeader()->setSortIndicatorClearable(true);
    // The indicator is cleared before sorting is enabled, so enabling sorting does not sort by the
    // header's default column.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    // A reset is when the rows are replaced as a whole; inserting single rows does not refit the
    // columns.
    connect(model_, &QAbstractItemModel::modelReset, this, &QTableView::resizeColumnsToContents);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT rowActivated(index.row()); });
    selectRowOnRightClick(this);
}

int ListView::currentRowIndex() const {
    const QModelIndex current = selectionModel()->currentIndex();
    // A current index can outlive a cleared selection, so the row must also still be selected.
    // After selectionModel()->clear(), for example, the result is -1.
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return -1;
    return current.row();
}

void ListView::selectRowIndex(int row) {
    // With 5 rows, row 5 or -1 clears the choice instead of selecting.
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex first = model_->index(row, 0);
    selectionModel()->setCurrentIndex(
        first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(first);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    // With no chosen row, Enter falls through to QTableView's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentRowIndex() >= 0) {
        Q_EMIT rowActivated(currentRowIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace studio::ui
