#pragma once

#include "core/production/StageLines.h"
#include "core/reports/ReportData.h"
#include "core/reports/XlsxExport.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace studio::production {

// What the later-stage prints are filled from (the window adds the company's
// values). Dates print as "yyyy-MM-dd". Throw DbError.

// 取件凭证: the order ("dingdan"), every package and added line ("lines": leibie,
// spname, shuliang) and the money figures of the stored order (yingshou, yishou,
// qiankuan).
reports::ReportData pickupVoucherData(const QSqlDatabase& db, qint64 kehuid);

// 未取走的商品: refills the print sheet with the lines not yet collected and gives
// the order ("dingdan"), the sheet ("center": spname1, sl1, spname, jiage, sl3) and
// the arrears the window shows (qiankuan).
reports::ReportData uncollectedGoodsData(const QSqlDatabase& db, qint64 kehuid,
                                         const QString& arrears);

// 逾期未取件客户打印: the overdue orders of the branch ("lines": member, name,
// namev, qujiandate, tel, nwork, taoxiname, fuzeren, er).
reports::ReportData overdueListData(const QSqlDatabase& db, const QDate& today,
                                    const QString& branch);

// The unfinished items as the spreadsheet export writes them: package lines, then
// added lines, seven columns.
reports::ExportTable unfinishedItemsTable(const QList<UnfinishedItem>& items);

}  // namespace studio::production
