#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace studio::reports {

// The rows a report repeats a section for (the order row, the `center` lines, a
// list built in code). Every value is kept as the text the report prints, so a
// filled report never depends on how the driver typed a column.
class ReportDataSet {
public:
    ReportDataSet() = default;
    explicit ReportDataSet(QStringList columns) : columns_(std::move(columns)) {}

    // All remaining rows of an executed query, with its column names.
    static ReportDataSet fromQuery(QSqlQuery& query);
    static ReportDataSet fromQuery(QSqlQuery&& query) { return fromQuery(query); }
    // Rows built in code; a row shorter than the columns is padded with "".
    static ReportDataSet fromRows(const QStringList& columns, const QList<QStringList>& rows);

    // Appends a row; missing values are "", extra values are dropped.
    void addRow(const QStringList& values);
    void addRow(const QVariantList& values);

    const QStringList& columns() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    // Index of a column, matched without regard to letter case (SQL names are
    // case-insensitive); -1 when there is none.
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }
    const QStringList& row(int index) const { return rows_.at(index); }
    // "" for a row or column that does not exist.
    QString value(int row, const QString& column) const;

    // The text a database value prints as: "" for null, whole numbers without a
    // fraction, blobs as nothing (pictures go in through their own values).
    static QString text(const QVariant& value);

private:
    QStringList columns_;
    QList<QStringList> rows_;
};

}  // namespace studio::reports
