#pragma once

#include "core/common/Money.h"
#include "core/common/Status.h"
#include "core/customers/OrderFields.h"
#include "core/reports/ReportData.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>
#include <span>

namespace studio::customers {

// Called as rows are written, with how many of how many are done; returning false
// stops the export and leaves no file behind.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

struct ExportOutcome {
    Status status = Status::success();
    bool cancelled = false;
    QStringList written;  // the files written
    bool ok() const { return status.ok() && !cancelled; }
};

// What a list export writes: the spreadsheet, and a web page of the same table
// only when asked for (it costs as much time again on a long list).
enum class ListFiles { Xlsx, XlsxAndHtml };

// The files a list export under the chosen name writes: "<name>.xlsx" and, when
// asked, "<name>.html" (a spreadsheet or web extension typed with the name is
// replaced).
QStringList listExportFiles(const QString& chosenPath, ListFiles files);

// Writes the orders of keys, in that order, as a list to the listExportFiles:
// row 1 the title, row 2 "序号" and the captions of the columns, then one row an
// order. Rows are read and written a page at a time, so a list of any length
// takes the same memory. Throws DbError.
ExportOutcome exportOrderList(const QSqlDatabase& db, std::span<const qint64> keys,
                              const QList<ListColumn>& columns, const QString& title,
                              const QString& chosenPath, ListFiles files,
                              const ExportProgress& progress = {});

// The arrears sheet (.xlsx only): row 1 "客户欠款表      欠款总额：" and the total,
// row 2 the 21 headings, then the orders of keys. Throws DbError.
ExportOutcome exportArrears(const QSqlDatabase& db, std::span<const qint64> keys, Money total,
                            const QString& path, const ExportProgress& progress = {});

// The orders of keys as the list print "通用列表" shows them: the texts title and
// subtitle, and the data set "lines" with the captions as its columns (the
// template numbers the rows). Throws DbError.
reports::ReportData orderListReport(const QSqlDatabase& db, std::span<const qint64> keys,
                                    const QList<ListColumn>& columns, const QString& title,
                                    const QString& subtitle);

}  // namespace studio::customers
