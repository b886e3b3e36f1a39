#pragma once

#include "core/finance/FinanceReports.h"
#include "core/reports/ReportData.h"
#include "core/staff/Salary.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace studio::staff {

// A statistic's list on the shared list layout (template 通用列表): the title,
// "统计日期：<from> 到 <to>" as subtitle (dates as given), the columns and rows.
reports::ReportData statListData(const QString& title, const QString& from, const QString& to,
                                 const QStringList& headings, const QList<QStringList>& rows,
                                 const QString& note = QString());

// The salary sheet (template 员工工资表): every column of the sheet and the total
// pay due as note.
reports::ReportData salarySheetData(const Period& period, const QList<SalaryRow>& rows);

}  // namespace studio::staff
