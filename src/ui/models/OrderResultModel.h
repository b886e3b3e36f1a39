#pragma once

#include "core/customers/CustomerQuery.h"
#include "ui/models/TableModel.h"

#include <QCache>
#include <QObject>
#include <optional>
#include <vector>

namespace studio::ui::models {

// The orders a customer search found, read from the database a page at a time as
// the lists show them: a result of any length holds its order numbers and a few
// pages of rows. One result may be shown by several lists (each with its own
// columns); sorting one sorts them all.
class OrderResult : public QObject {
    Q_OBJECT
public:
    explicit OrderResult(QObject* parent = nullptr);

    // Runs the query and keeps its order numbers (in the current sort). Throws DbError.
    void run(const customers::OrderQuery& query);
    // No result at all ("closed"): the lists are empty and jumps do nothing.
    void close();
    bool isOpen() const { return open_; }
    int size() const { return int(keys_.size()); }
    const std::vector<qint64>& keys() const { return keys_; }
    // The order at a position; nullptr when the position is outside the result or
    // the order cannot be read.
    const orders::OrderRow* row(int position) const;
    // Orders the result by a field (nullopt: by order number). Throws DbError.
    void sortBy(std::optional<customers::OrderField> field, bool descending);

Q_SIGNALS:
    void replaced();

private:
    customers::OrderQuery query_;
    customers::OrderSort sort_;
    bool open_ = false;
    std::vector<qint64> keys_;
    mutable QCache<int, QList<orders::OrderRow>> pages_;
};

// One list of an OrderResult: its columns, after "序号" when numbered.
class OrderResultModel : public TableModel {
    Q_OBJECT
public:
    OrderResultModel(OrderResult* result, QList<customers::ListColumn> columns,
                     QObject* parent = nullptr, bool numbered = true);

    OrderResult* result() const { return result_; }
    const QList<customers::ListColumn>& listColumns() const { return columns_; }
    // The order shown at a row, if any.
    const orders::OrderRow* orderAt(int row) const;

    // Sorts the whole result in the database (the lists show pages only).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    // A sort that could not be read; the message for the operator.
    void failed(const QString& message);

protected:
    QVariant value(int stored, int column) const override;
    bool rowRed(int) const override { return false; }
    bool cellRed(int, int) const override { return false; }
    QString storedKey(int stored) const override;

private:
    void reset();

    OrderResult* result_;
    QList<customers::ListColumn> columns_;
};

}  // namespace studio::ui::models
