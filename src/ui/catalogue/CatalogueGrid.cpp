/*
 * A ListView over a TableModel that keeps the current row by its key across model resets and
 * reports the current row as a plain index through currentRowChanged.
 */
#include "ui/catalogue/CatalogueGrid.h"

#include "ui/models/TableModel.h"

#include <QHeaderView>
#include <QWheelEvent>

namespace studio::ui {

CatalogueGrid::CatalogueGrid(models::TableModel* model, QWidget* parent, bool numbered)
    : ListView(model, QString(), parent) {
    model->setNumbered(numbered);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // Saved before the reset, while the old rows can still be read.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { keep_ = currentKey(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // After a reset it picks the same key's row, otherwise the first row, otherwise -1 for an
        // empty list; for example, a remembered key that is gone selects row 0.
        if (keep_.isEmpty() || !selectKey(keep_)) selectRowIndex(rowCount() > 0 ? 0 : -1);
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { Q_EMIT currentRowChanged(current.row()); });
}

int CatalogueGrid::rowCount() const {
    return listModel()->totalRows();
}

QString CatalogueGrid::currentKey() const {
    return keyAt(currentRowIndex());
}

QString CatalogueGrid::keyAt(int row) const {
    return listModel()->key(row);
}

QString CatalogueGrid::textAt(int row, int column) const {
    // Shifts by one when the model adds the "序号" column, so column 0 is always the first data
    // column.
    return listModel()->text(row, column + (listModel()->numbered() ? 1 : 0));
}

bool CatalogueGrid::selectKey(const QString& key) {
    const int row = listModel()->rowOfKey(key);
    if (row < 0) return false;
    selectRowIndex(row);
    return true;
}

void CatalogueGrid::selectRowIndex(int row) {
    ListView::selectRowIndex(row);
    // Emits -1 itself for a row out of range, so listeners learn that nothing is chosen.
    if (row < 0 || row >= listModel()->rowCount()) Q_EMIT currentRowChanged(-1);
}

void CatalogueGrid::wheelEvent(QWheelEvent* event) {
    if (!wheelMovesOneRow_ || rowCount() == 0) {
        ListView::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    // Wheel up moves one row back and wheel down one row forward, clamped to the list; for
    // example, from row 4 up gives 3, and with no current row either way gives 0.
    const int row = currentRowIndex() < 0 ? 0 : currentRowIndex() + (delta > 0 ? -1 : 1);
    selectRowIndex(qBound(0, row, listModel()->rowCount() - 1));
    event->accept();
}

}  // namespace studio::ui
