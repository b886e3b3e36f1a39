/*
 * Base class for the list models: a subclass gives values by stored row index, and this class maps
 * view rows to stored rows through order_ and sorts that mapping. It also formats each value by
 * its column's kind and can add a leading "序号" column. Rows reach the view in batches of kBatch
 * through canFetchMore and fetchMore, so shown_ may be less than totalRows. A subclass calls
 * rowsReplaced, and columnsReplaced when its columns change, between beginResetModel and
 * endResetModel.
 */
#include "ui/models/TableModel.h"

#include "core/common/Dates.h"
#include "core/common/Money.h"

#include <QColor>
#include <QDate>
#include <algorithm>
#include <numeric>

namespace studio::ui::models {
namespace {

// Numbers given as text sort by value; text that is not a number sorts before.
int compareNumbers(const QVariant& a, const QVariant& b) {
    bool aNumber = false, bNumber = false;
    // "12" against "9" compares 12 with 9 as numbers; "abc" against "5" gives -1, so non-numbers
    // come first, and two non-numbers are compared as plain text.
    const double x = a.toDouble(&aNumber), y = b.toDouble(&bNumber);
    if (aNumber != bNumber) return aNumber ? 1 : -1;
    if (!aNumber) return a.toString().compare(b.toString());
    return x < y ? -1 : (x > y ? 1 : 0);
}

int compareValues(Kind kind, const QVariant& a, const QVariant& b) {
    switch (kind) {
        case Kind::Number:
            return compareNumbers(a, b);
        case Kind::Money: {
            // Money values are whole cents, so they compare exactly, with no rounding.
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case Kind::Date: {
            const QDate x = a.toDate(), y = b.toDate();
            // An invalid date sorts before every valid one; two invalid dates compare as equal.
            if (x.isValid() != y.isValid()) return x.isValid() ? 1 : -1;
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        case Kind::Text:
            break;
    }
    // Text is compared in the user's locale, not by code point.
    return QString::localeAwareCompare(a.toString(), b.toString());
}

}  // namespace

TableModel::TableModel(QList<ColumnSpec> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void TableModel::setNumbered(bool numbered) {
    // Adding or removing the number column changes the column count, so the whole model is reset.
    beginResetModel();
    numbered_ = numbered;
    endResetModel();
}

QString TableModel::displayText(Kind kind, const QVariant& value) {
    switch (kind) {
        case Kind::Money:
            return Money::fromCents(value.toLongLong()).toString();
        case Kind::Date:
            return dates::toText(value.toDate());
        case Kind::Number:
        case Kind::Text:
            break;
    }
    return value.toString();
}

int TableModel::rowCount(const QModelIndex& parent) const {
    // The view sees only the rows fetched so far, not totalRows.
    return parent.isValid() ? 0 : shown_;
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size()) + (numbered_ ? 1 : 0);
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= shown_) return {};
    const int column = dataColumn(index.column());
    const int stored = storedIndex(index.row());
    if (column < 0) {
        // The number column shows the view position plus one, so numbering stays 1, 2, 3… after
        // any sort.
        if (role == Qt::DisplayRole) return text(index.row(), index.column());
        if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    const ColumnSpec& spec = columns_.at(column);
    switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::UserRole:
            // UserRole gives the raw value (cents, a QDate) for callers that need the typed value
            // instead of the display text.
            return value(stored, column);
        case Qt::TextAlignmentRole:
            // An alignment set on the column overrides the default for its kind.
            if (spec.alignment) return int(spec.alignment);
            return spec.kind == Kind::Number || spec.kind == Kind::Money
                       ? int(Qt::AlignRight | Qt::AlignVCenter)
                       : int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::ForegroundRole:
            if (rowRed(stored) || cellRed(stored, column)) return QColor(Qt::red);
            return {};
        default:
            return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const int column = dataColumn(section);
        if (column < 0) return QStringLiteral("序号");
        if (column < columns_.size()) return columns_.at(column).caption;
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && shown_ < totalRows();
}

void TableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    // Were kBatch 100, with 250 rows and 200 shown, this fetch would add the last 50, rows 200 to
    // 249.
    const int more = std::min(kBatch, totalRows() - shown_);
    beginInsertRows(QModelIndex(), shown_, shown_ + more - 1);
    shown_ += more;
    endInsertRows();
}

void TableModel::rowsReplaced(int count) {
    // order_ is reset to the stored order and then sorted by the current sort column, so new data
    // keeps the sort the user chose.
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), 0);
    // After new data arrives only the first batch is shown again.
    shown_ = std::min(count, kBatch);
    applySort();
}

void TableModel::columnsReplaced(QList<ColumnSpec> columns) {
    columns_ = std::move(columns);
    // The old sort column may not exist among the new columns, so the sort is cleared.
    sortColumn_ = -1;
}

void TableModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> storedBefore;
    // Persistent indexes are recorded as stored rows before the reorder, because their view rows
    // are about to change.
    for (const QModelIndex& i : before) storedBefore << storedIndex(i.row());
    // The number column maps to a negative data column, which restores the stored order.
    sortColumn_ = column < 0 ? -1 : dataColumn(column);
    sortOrder_ = order;
    applySort();
    // Persistent indexes (the current row, the selection) follow their rows.
    QList<int> positionOf(order_.size());
    // positionOf is the inverse of order_: it gives the view row of each stored row.
    for (int row = 0; row < order_.size(); ++row) positionOf[order_[row]] = row;
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i) {
        const int row = positionOf.at(storedBefore.at(i));
        // A row that moves past shown_ gets an invalid index instead of pointing at a row the view
        // has not fetched.
        after << (row < shown_ ? index(row, before.at(i).column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TableModel::applySort() {
    if (sortColumn_ < 0 || sortColumn_ >= columns_.size()) {
        // With no valid sort column, order_ goes back to the stored order.
        std::sort(order_.begin(), order_.end());
        return;
    }
    const Kind kind = columns_.at(sortColumn_).kind;
    const bool descending = sortOrder_ == Qt::DescendingOrder;
    // stable_sort keeps equal values in their previous order in both directions.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const int c = compareValues(kind, value(a, sortColumn_), value(b, sortColumn_));
        return descending ? c > 0 : c < 0;
    });
}

QString TableModel::text(int row, int column) const {
    // The bound is totalRows, not shown_, so rows the view has not fetched yet can still be
    // formatted.
    if (row < 0 || row >= totalRows() || column < 0 || column >= columnCount()) return QString();
    const int c = dataColumn(column);
    if (c < 0) return QString::number(row + 1);
    return displayText(columns_.at(c).kind, value(storedIndex(row), c));
}

QString TableModel::key(int row) const {
    return row >= 0 && row < totalRows() ? storedKey(storedIndex(row)) : QString();
}

int TableModel::rowOfKey(const QString& wanted) {
    for (int row = 0; row < totalRows(); ++row) {
        if (storedKey(storedIndex(row)) != wanted) continue;
        while (row >= shown_) fetchMore(QModelIndex());
        return row;
    }
    // -1 when no row has the key; the search checks every row in view order.
    return -1;
}

}  // namespace studio::ui::models
