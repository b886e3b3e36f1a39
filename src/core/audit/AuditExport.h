#pragma once

#include "core/audit/AuditTrail.h"
#include "core/reports/ReportData.h"
#include "core/reports/XlsxExport.h"

namespace studio::audit {

// The list window's columns, in its order; the export and the print share them.
QStringList rowHeadings();
// The trail's rows as the spreadsheet export writes them, amounts as numbers.
reports::ExportTable rowsTable(const QList<Row>& rows, const QString& title);
// The rows and the totals on the shared list print (template 通用列表): the rows as
// the data set "lines", the totals per operator and action as the note.
reports::ReportData rowsReport(const QList<Row>& rows, const QList<Total>& totals,
                               const QString& title, const QString& subtitle);

}  // namespace studio::audit
