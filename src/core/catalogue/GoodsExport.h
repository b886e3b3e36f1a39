#pragma once

#include "core/common/Status.h"
#include "core/reports/XlsxExport.h"

#include <QSqlDatabase>

namespace studio::catalogue {

// Every goods item by category, as the goods window exports it.
reports::ExportTable goodsExportTable(const QSqlDatabase& db);
// The two files an export under the chosen name writes: "<name>.xlsx" and
// "<name>.html" (an extension the operator typed is replaced).
QStringList goodsExportFiles(const QString& chosenPath);
// Writes the goods list to both goodsExportFiles(chosenPath). Throws DbError.
Status exportGoods(const QSqlDatabase& db, const QString& chosenPath,
                   QStringList* written = nullptr);

}  // namespace studio::catalogue
