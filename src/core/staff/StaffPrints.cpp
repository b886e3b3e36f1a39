/*
 * Builds the report data for the staff prints. statListData fills a title, a "统计日期" subtitle from
 * the date texts as given, a data set named "lines" and a note. salarySheetData turns each salary
 * row into sixteen text columns ending with its pay due. It then passes them through statListData,
 * with the summed pay due as the note.
 */
#include "core/staff/StaffPrints.h"

#include "core/common/Dates.h"

namespace studio::staff {

reports::ReportData statListData(const QString& title, const QString& from, const QString& to,
                                 const QStringList& headings, const QList<QStringList>& rows,
                                 const QString& note) {
    reports::ReportData data;
    data.setText(QStringLiteral("title"), title);
    data.setText(QStringLiteral("subtitle"),
                 QStringLiteral("统计日期：") + from + QStringLiteral(" 到 ") + to);
    // The headings become the set's columns, and rows are added in the caller's order with no
    // check here that each row has as many cells as there are headings.
    reports::ReportDataSet set(headings);
    for (const QStringList& row : rows) set.addRow(row);
    data.setDataSet(QStringLiteral("lines"), set);
    data.setText(QStringLiteral("note"), note);
    return data;
}

reports::ReportData salarySheetData(const Period& period, const QList<SalaryRow>& rows) {
    QList<QStringList> lines;
    Money total;
    for (const SalaryRow& r : rows) {
        // The cell order here must match the headings list below position by position, or values
        // print under the wrong column.
        lines.append({r.name, r.department, r.ye1.toString(), r.t1.toString(), r.ye2.toString(),
                      r.t2.toString(), r.base.toString(), r.seniority.toString(), r.post.toString(),
                      r.overtime.toString(), r.rewards.toString(), r.penalties.toString(),
                      r.pension.toString(), r.medical.toString(), r.absence.toString(),
                      r.due().toString()});
        // The total adds the same due() value that fills each row's last cell, so the note always
        // equals the sum of the printed "应发工资" column.
        total += r.due();
    }
    return statListData(
        QStringLiteral("员 工 工 资 表"), dates::toText(period.from), dates::toText(period.to),
        {QStringLiteral("员工姓名"), QStringLiteral("部门"), QStringLiteral("一次业绩"),
         QStringLiteral("一次提成"), QStringLiteral("二次业绩"), QStringLiteral("二次提成"),
         QStringLiteral("基本工资"), QStringLiteral("工龄工资"), QStringLiteral("岗位工资"),
         QStringLiteral("加班费"), QStringLiteral("奖励"), QStringLiteral("处罚"),
         QStringLiteral("养老保险"), QStringLiteral("医疗保险"), QStringLiteral("考勤（旷工）"),
         QStringLiteral("应发工资")},
        lines, QStringLiteral("应发工资合计：") + total.toString());
}

}  // namespace studio::staff
