/*
 * Turns audit trail rows into the two output shapes the list window offers: a spreadsheet table
 * and the data for the shared list print. Both go through cellsOf, so its nine texts and
 * rowHeadings must stay in the same order; a change to one has to be made to the other.
 */
#include "core/audit/AuditExport.h"

#include "core/reports/ReportDataSet.h"

namespace studio::audit {

QStringList rowHeadings() {
    return {QStringLiteral("记录号"), QStringLiteral("时间"),     QStringLiteral("操作员"),
            QStringLiteral("操作"),   QStringLiteral("定单编号"), QStringLiteral("会员卡号"),
            QStringLiteral("金额"),   QStringLiteral("改动前"),   QStringLiteral("改动后")};
}

namespace {

QStringList cellsOf(const Row& r) {
    // The operator cell is the number alone when no name is stored, otherwise the number, a space
    // and the name. An order number of 0 shows as an empty cell.
    return {QString::number(r.id),
            r.time,
            r.operatorName.isEmpty() ? r.czybh : r.czybh + u' ' + r.operatorName,
            r.action,
            r.kehuid ? QString::number(r.kehuid) : QString(),
            r.card,
            r.amount,
            r.before,
            r.after};
}

}  // namespace

reports::ExportTable rowsTable(const QList<Row>& rows, const QString& title) {
    reports::ExportTable t;
    t.title = title;
    t.headings = rowHeadings();
    for (const Row& r : rows) {
        std::vector<reports::TableCell> cells;
        const QStringList texts = cellsOf(r);
        // Index 6 is the amount and index 0 the record number, matching rowHeadings. Only these
        // two get typed cells; the rest stay text.
        for (int i = 0; i < texts.size(); ++i)
            cells.push_back(i == 6   ? reports::TableCell::moneyOrText(texts[i])
                            : i == 0 ? reports::TableCell::number(double(r.id))
                                     : reports::TableCell(texts[i]));
        t.rows.push_back(std::move(cells));
    }
    return t;
}

reports::ReportData rowsReport(const QList<Row>& rows, const QList<Total>& totals,
                               const QString& title, const QString& subtitle) {
    reports::ReportDataSet lines(rowHeadings());
    for (const Row& r : rows) lines.addRow(cellsOf(r));
    QStringList sums;
    // Each total becomes one text of number, name, action, the count with 笔, and the amount. The
    // texts are then joined with a full-width semicolon.
    for (const Total& t : totals)
        sums << QStringLiteral("%1 %2 %3：%4 笔，%5")
                    .arg(t.czybh, t.operatorName, t.action)
                    .arg(t.count)
                    .arg(t.amount.toString());
    reports::ReportData data;
    data.setText(QStringLiteral("title"), title);
    data.setText(QStringLiteral("subtitle"), subtitle);
    data.setText(QStringLiteral("note"), sums.join(QStringLiteral("；")));
    data.setDataSet(QStringLiteral("lines"), lines);
    return data;
}

}  // namespace studio::audit
