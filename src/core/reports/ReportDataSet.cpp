/*
 * Builds and reads data sets whose values are all print-ready text, converted once by text().
 * Every row holds exactly as many values as there are columns. addRow pads or trims to keep this,
 * and fromQuery builds rows of that size. value() relies on it to index a row by column position.
 */
#include "core/reports/ReportDataSet.h"

#include <QSqlRecord>

namespace studio::reports {

// Reads from the query's current position to its end. Rows skip addRow, since each already has one
// value per record field.
ReportDataSet ReportDataSet::fromQuery(QSqlQuery& query) {
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int i = 0; i < record.count(); ++i) columns << record.fieldName(i);
    ReportDataSet set(columns);
    while (query.next()) {
        QStringList row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) row << text(query.value(i));
        set.rows_.append(row);
    }
    return set;
}

ReportDataSet ReportDataSet::fromRows(const QStringList& columns, const QList<QStringList>& rows) {
    ReportDataSet set(columns);
    for (const QStringList& row : rows) set.addRow(row);
    return set;
}

void ReportDataSet::addRow(const QStringList& values) {
    // For example, with three columns a five-value row keeps its first three values, and a
    // one-value row gets two "" added.
    QStringList row = values.mid(0, columns_.size());
    while (row.size() < columns_.size()) row << QString();
    rows_.append(row);
}

// Each value is converted by text() before the padding or trimming.
void ReportDataSet::addRow(const QVariantList& values) {
    QStringList row;
    for (const QVariant& v : values) row << text(v);
    addRow(row);
}

// Names are compared one by one. If two columns differ only in case, the first one wins.
int ReportDataSet::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString ReportDataSet::value(int row, const QString& column) const {
    const int c = columnIndex(column);
    if (row < 0 || row >= rows_.size() || c < 0) return QString();
    return rows_[row][c];
}

// Null and byte-array values give "". A whole Double or Float under 1e15 in magnitude prints as an
// integer, so 1500.0 gives "1500". Other doubles use 15 significant digits, so 0.1+0.2 gives
// "0.3".
QString ReportDataSet::text(const QVariant& value) {
    if (value.isNull()) return QString();
    switch (value.typeId()) {
        case QMetaType::QByteArray:
            return QString();
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = value.toDouble();
            if (d == double(qint64(d)) && qAbs(d) < 1e15) return QString::number(qint64(d));
            return QString::number(d, 'g', 15);
        }
        default:
            return value.toString();
    }
}

}  // namespace studio::reports
