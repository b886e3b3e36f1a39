#pragma once

#include "core/common/Status.h"
#include "core/reports/XlsxExport.h"

#include <QSqlDatabase>

namespace studio::catalogue {

// Every goods item by category, as the goods window exports it.
reports::ExportTable goodsExportTable(const QSqlDatabase& db);
// Writes the goods list twice under the chosen name: as "<name>.xlsx" and as
// "<name>.html" (an extension the operator typed is replaced). Throws DbError.
Status exportGoods(const QSqlDatabase& db, const QString& chosenPath,
                   QStringList* written = nullptr);

}  // namespace studio::catalogue
