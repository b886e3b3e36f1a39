#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace studio::ui::models {

// How a column shows and sorts its values. Numbers and money are right-aligned
// and sort by value; money shows "0.00"; dates show "yyyy-MM-dd".
enum class Kind { Text, Number, Money, Date };

// The read-only table behind a list or report window: captions, the look of each
// kind of column, red rows, sorting by a header click (all rows, not only those
// shown) and lazy showing of long lists. The rows live in a subclass
// (RowModel<Row>); this class only sees them by their stored index.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A list this long is shown in steps as the view scrolls down.
    static constexpr int kBatch = 256;

    struct ColumnSpec {
        QString caption;
        Kind kind = Kind::Text;
        Qt::Alignment alignment;  // none: by kind
    };

    explicit TableModel(QList<ColumnSpec> columns, QObject* parent = nullptr);

    // A first column "序号" counting the rows shown from 1.
    void setNumbered(bool numbered);
    bool numbered() const { return numbered_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Column -1 restores the order the rows were given in.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Every row, shown yet or not.
    int totalRows() const { return int(order_.size()); }
    // The shown text of a cell (what the view displays).
    QString text(int row, int column) const;
    // The key a row is found again by ("" when the rows have none).
    QString key(int row) const;
    // The row of a key, showing more rows when it lies beyond those shown; -1 when
    // no row has it.
    int rowOfKey(const QString& key);

    static QString displayText(Kind kind, const QVariant& value);

protected:
    // Subclasses call these after replacing their rows or columns (inside
    // begin/endResetModel).
    void rowsReplaced(int count);
    void columnsReplaced(QList<ColumnSpec> columns);
    // The index, in the rows as given, of the row shown at a position.
    int storedIndex(int row) const { return order_.at(row); }

    virtual QVariant value(int stored, int column) const = 0;
    virtual bool rowRed(int stored) const = 0;
    virtual bool cellRed(int stored, int column) const = 0;
    virtual QString storedKey(int stored) const = 0;

private:
    int dataColumn(int column) const { return numbered_ ? column - 1 : column; }
    void applySort();

    QList<ColumnSpec> columns_;
    QList<int> order_;
    int shown_ = 0;
    bool numbered_ = false;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

}  // namespace studio::ui::models
