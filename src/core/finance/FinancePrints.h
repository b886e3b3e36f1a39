#pragma once

#include "core/finance/FinanceReports.h"
#include "core/finance/SingleItem.h"
#include "core/reports/ReportData.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace studio::finance {

// What the finance prints are filled from; the window adds the company's values
// (reports::companyValues). Money prints "0.00".

// "财务报表" (template 财务报表): the whole report of a day or a period — the
// performance lists ("first", "second": ren, amount), the packages booked
// ("packages": taoxiname, count), the income, expense and cost details ("income",
// "expenses", "costs") and the totals; title and period say which report it is.
reports::ReportData financeReportData(const QString& title, const Period& period,
                                      const PerformanceSummary& summary,
                                      const PeriodDetail& detail);

// One list of the detail tab on the shared list layout (template 通用列表): the
// columns as the tab shows them, the period as subtitle, the total as note.
enum class DetailList { Income, Expenses, Costs };
reports::ReportData detailListData(DetailList list, const Period& period,
                                   const PeriodDetail& detail);
// The window's caption of such a print ("收入明细", …).
QString detailListTitle(DetailList list);

// "财务日历" (template 财务日历): every line of the calendar ("days": riqi,
// income, expenses, costs, profit), the month, and the print date as the footer
// writes it ("2026年12月13日").
reports::ReportData calendarData(int year, int month, const MonthCalendar& calendar,
                                 const QDate& printed);

// "单项收入定单" (template 单项收入定单): the sale ("liuwai"), its goods ("lines":
// spname, jiage, shuliang, jine, ren) and its figures (yingshou, yishou, qiankuan).
// Throws DbError.
reports::ReportData saleFormData(const QSqlDatabase& db, qint64 id);

// "流外取件收款" (template 流外取件收款): the receipt of a pickup payment — the sale
// and the payment's amount, date and staff, with the arrears after it.
reports::ReportData salePickupReceiptData(const QSqlDatabase& db, qint64 id, const QString& amount,
                                          const QString& date, const QString& staff);

}  // namespace studio::finance
