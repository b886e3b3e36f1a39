/*
 * Rebuilds the model from a row set: each of its columns becomes a Text column captioned by its
 * name, and there is one row for each of its rows.
 */
#include "ui/models/RowSetModel.h"

namespace studio::ui::models {

void RowSetModel::setRowSet(sql::RowSet set) {
    beginResetModel();
    set_ = std::move(set);
    QList<ColumnSpec> columns;
    for (const QString& name : std::as_const(set_.columns)) columns.append({name, Kind::Text, {}});
    columnsReplaced(columns);
    rowsReplaced(int(set_.rows.size()));
    endResetModel();
}

}  // namespace studio::ui::models
