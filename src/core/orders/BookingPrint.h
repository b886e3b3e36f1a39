#pragma once

#include "core/reports/ReportData.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace studio::orders {

// The three layouts of the booking form the operator chooses from.
enum class BookingSheet { WithPackage, WithoutPackage, OldLayout };

// Template names under 打印报表 (without ".htm").
QString bookingSheetTemplate(BookingSheet sheet);
// The receipt that goes with a form: the old form has its own old receipt.
QString bookingReceiptTemplate(BookingSheet sheet);

// What a booking form prints. Rebuilds the print sheet `center` for the order first.
//   texts:     the studio's lines (gsname, gsaddr, gstel1, gstel2, neirong, dianhua,
//              logo), yingshoukuan / yishoukuan / qiankuan ("  应 收 款：3000.00", …),
//              and the bare figures receivable, received, arrears, deposit,
//              supplementary
//   data sets: dingdan (the order row), center (the goods side by side, with the
//              names spname1 / spname2 of the package and replaced goods beside the
//              added goods' spname), xq (the couple's wishes, when that table exists)
// Throws DbError.
reports::ReportData bookingSheetData(const QSqlDatabase& main, const QSqlDatabase& settings,
                                     qint64 kehuid);

// What a deposit receipt prints: the studio's lines, the order row and the text
// jiaokuandate (the day of printing). Throws DbError.
reports::ReportData bookingReceiptData(const QSqlDatabase& main, const QSqlDatabase& settings,
                                       qint64 kehuid, const QDate& today);

}  // namespace studio::orders
