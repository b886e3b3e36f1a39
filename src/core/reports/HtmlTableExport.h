#pragma once

#include "core/reports/XlsxExport.h"

namespace studio::reports {

// Writes the table as an HTML page (UTF-8): the title as a heading, then one table
// with the headings and the rows. Every text is escaped.
Status writeHtmlTable(const QString& path, const ExportTable& table);
// The page itself.
QString htmlTable(const ExportTable& table);
// The page in three parts, for tables written row by row (TableStream).
QString htmlTableStart(const ExportTable& table);
QString htmlTableRow(const std::vector<TableCell>& cells);
QString htmlTableEnd();

}  // namespace studio::reports
