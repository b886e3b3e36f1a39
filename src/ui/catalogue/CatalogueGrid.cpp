#include "ui/catalogue/CatalogueGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QWheelEvent>

namespace studio::ui {

CatalogueGrid::CatalogueGrid(const QStringList& headings, QWidget* parent, bool numbered)
    : QTableView(parent), model_(new QStandardItemModel(this)), numbered_(numbered) {
    QStringList all = headings;
    if (numbered_) all.prepend(QStringLiteral("序号"));
    model_->setHorizontalHeaderLabels(all);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { Q_EMIT rowActivated(index.row()); });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { Q_EMIT currentRowChanged(current.row()); });
}

void CatalogueGrid::setRows(const std::vector<QStringList>& rows, const QStringList& keys) {
    const QString keep = currentKey();
    {
        const QSignalBlocker block(selectionModel());
        model_->removeRows(0, model_->rowCount());
        for (size_t r = 0; r < rows.size(); ++r) {
            QList<QStandardItem*> items;
            if (numbered_) items << new QStandardItem(QString::number(r + 1));
            for (const QString& text : rows[r]) items << new QStandardItem(text);
            if (items.isEmpty()) continue;
            items.first()->setData(keys.value(int(r)), Qt::UserRole);
            model_->appendRow(items);
        }
    }
    if (keep.isEmpty() || !selectKey(keep)) selectRowIndex(model_->rowCount() > 0 ? 0 : -1);
    resizeColumnsToContents();
}

int CatalogueGrid::rowCount() const {
    return model_->rowCount();
}

int CatalogueGrid::currentRowIndex() const {
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return -1;
    return current.row();
}

QString CatalogueGrid::currentKey() const {
    return keyAt(currentRowIndex());
}

QString CatalogueGrid::keyAt(int row) const {
    if (row < 0 || row >= model_->rowCount()) return QString();
    return model_->item(row, 0)->data(Qt::UserRole).toString();
}

QString CatalogueGrid::textAt(int row, int column) const {
    const QStandardItem* item = model_->item(row, column + (numbered_ ? 1 : 0));
    return item ? item->text() : QString();
}

bool CatalogueGrid::selectKey(const QString& key) {
    for (int r = 0; r < model_->rowCount(); ++r) {
        if (keyAt(r) == key) {
            selectRowIndex(r);
            return true;
        }
    }
    return false;
}

void CatalogueGrid::selectRowIndex(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        selectionModel()->clear();
        Q_EMIT currentRowChanged(-1);
        return;
    }
    selectionModel()->setCurrentIndex(
        model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(model_->index(row, 0));
}

void CatalogueGrid::setRowColour(int row, const QColor& colour) {
    for (int c = 0; c < model_->columnCount(); ++c)
        if (QStandardItem* item = model_->item(row, c)) item->setForeground(colour);
}

void CatalogueGrid::wheelEvent(QWheelEvent* event) {
    if (!wheelMovesOneRow_ || model_->rowCount() == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    const int delta = event->angleDelta().y();
    if (delta == 0) return;
    const int row = currentRowIndex() < 0 ? 0 : currentRowIndex() + (delta > 0 ? -1 : 1);
    selectRowIndex(qBound(0, row, model_->rowCount() - 1));
    event->accept();
}

void CatalogueGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentRowIndex() >= 0) {
        Q_EMIT rowActivated(currentRowIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace studio::ui
