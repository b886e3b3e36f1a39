/*
 * Turns finance query results into ReportData for printing: named text fields plus named datasets
 * whose column names the report layouts bind to. financeReportData merges a performance summary
 * with a period's income, expense and cost detail. detailListData prints one of those three lists
 * with display headings and a total note. calendarData prints one row per day plus a total row.
 * saleFormData and salePickupReceiptData look a sale up by id and add its goods lines or its
 * pickup payment with the current arrears. The helpers format every amount through Money so all
 * figures share one text form.
 */
#include "core/finance/FinancePrints.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::finance {
namespace {

QString periodText(const Period& p) {
    // A one-day period prints a single date; any other prints both ends joined by "至".
    if (p.from == p.to) return dates::toText(p.from);
    return QStringLiteral("%1 至 %2").arg(dates::toText(p.from), dates::toText(p.to));
}

reports::ReportDataSet staffSet(const QList<StaffTotal>& list) {
    // Each row's values must follow this column order, since addRow takes a plain string list.
    reports::ReportDataSet set({QStringLiteral("ren"), QStringLiteral("amount")});
    for (const StaffTotal& s : list) set.addRow(QStringList{s.ren, s.amount.toString()});
    return set;
}

reports::ReportDataSet incomeSet(const PeriodDetail& d) {
    reports::ReportDataSet set({QStringLiteral("kehuid"), QStringLiteral("kehuname"),
                                QStringLiteral("kehuname1"), QStringLiteral("xiangmu"),
                                QStringLiteral("bukuan"), QStringLiteral("bukuandate"),
                                QStringLiteral("ren")});
    for (const IncomeRow& r : d.income)
        set.addRow(QStringList{r.kehuid, r.kehuname, r.kehuname1, r.xiangmu, r.amount.toString(),
                               r.bukuandate, r.ren});
    return set;
}

reports::ReportDataSet expenseSet(const PeriodDetail& d) {
    reports::ReportDataSet set({QStringLiteral("yuanyin"), QStringLiteral("jine"),
                                QStringLiteral("zdate"), QStringLiteral("zhikuanren")});
    for (const ExpenseRow& r : d.expenses)
        set.addRow(QStringList{r.yuanyin, r.amount.toString(), r.zdate, r.zhikuanren});
    return set;
}

reports::ReportDataSet costSet(const PeriodDetail& d) {
    reports::ReportDataSet set(
        {QStringLiteral("xiangmu"), QStringLiteral("jine"), QStringLiteral("yue")});
    for (const CostRow& r : d.costs) set.addRow(QStringList{r.xiangmu, r.amount.toString(), r.yue});
    return set;
}

reports::ReportDataSet saleSet(const SaleRow& s) {
    const QStringList columns = {
        QStringLiteral("kehuid"), QStringLiteral("name"),   QStringLiteral("tel"),
        QStringLiteral("addr"),   QStringLiteral("sk"),     QStringLiteral("skdate"),
        QStringLiteral("qjdate"), QStringLiteral("sk2"),    QStringLiteral("sk2date"),
        QStringLiteral("ren"),    QStringLiteral("beizhu"), QStringLiteral("qiankuan")};
    reports::ReportDataSet set(columns);
    // The stored sk, sk2 and qiankuan texts are passed through Money::parse so they print in the
    // same form as computed amounts; the set always holds exactly one row.
    set.addRow(QStringList{s.kehuid, s.name, s.tel, s.addr, Money::parse(s.sk).toString(), s.skdate,
                           s.qjdate, Money::parse(s.sk2).toString(), s.sk2date, s.ren, s.beizhu,
                           Money::parse(s.qiankuan).toString()});
    return set;
}

}  // namespace

reports::ReportData financeReportData(const QString& title, const Period& period,
                                      const PerformanceSummary& summary,
                                      const PeriodDetail& detail) {
    reports::ReportData data;
    data.setText(QStringLiteral("title"), title);
    data.setText(QStringLiteral("period"), periodText(period));
    // Both staff lists of the summary use the same two-column shape.
    data.setDataSet(QStringLiteral("first"), staffSet(summary.first));
    data.setDataSet(QStringLiteral("second"), staffSet(summary.second));
    reports::ReportDataSet packages({QStringLiteral("taoxiname"), QStringLiteral("count")});
    for (const PackageCount& p : summary.packages)
        packages.addRow(QStringList{p.taoxiname, QString::number(p.count)});
    data.setDataSet(QStringLiteral("packages"), packages);
    data.setDataSet(QStringLiteral("income"), incomeSet(detail));
    data.setDataSet(QStringLiteral("expenses"), expenseSet(detail));
    data.setDataSet(QStringLiteral("costs"), costSet(detail));
    // Names and values kept together in one table so each total is written as text under its field
    // name in one loop; total(), spending() and profit() are computed by the summary and detail
    // types.
    const struct {
        const char* name;
        Money value;
    } figures[] = {{"firstTotal", summary.firstTotal},    {"secondTotal", summary.secondTotal},
                   {"bothTotal", summary.total()},        {"incomeTotal", detail.incomeTotal},
                   {"expenseTotal", detail.expenseTotal}, {"costTotal", detail.costTotal},
                   {"spending", detail.spending()},       {"profit", detail.profit()}};
    for (const auto& f : figures) data.setText(QString::fromLatin1(f.name), f.value.toString());
    data.setText(QStringLiteral("orders"), QString::number(detail.orders));
    return data;
}

// Each case returns its title; the final return only covers a value outside the three enumerators.
QString detailListTitle(DetailList list) {
    switch (list) {
        case DetailList::Income:
            return QStringLiteral("收入明细");
        case DetailList::Expenses:
            return QStringLiteral("日常支出明细");
        case DetailList::Costs:
            return QStringLiteral("固定费用与经营费用支出明细");
    }
    return {};
}

reports::ReportData detailListData(DetailList list, const Period& period,
                                   const PeriodDetail& detail) {
    reports::ReportData data;
    data.setText(QStringLiteral("title"), detailListTitle(list));
    data.setText(QStringLiteral("subtitle"), periodText(period));
    // Every case writes a "lines" set and a "note" total; the columns here are display headings
    // rather than the field names financeReportData uses.
    switch (list) {
        case DetailList::Income: {
            reports::ReportDataSet set({QStringLiteral("客户编号"), QStringLiteral("男宾姓名"),
                                        QStringLiteral("女宾姓名"), QStringLiteral("收款项目"),
                                        QStringLiteral("金额"), QStringLiteral("交款日期"),
                                        QStringLiteral("负责人")});
            for (const IncomeRow& r : detail.income)
                set.addRow(QStringList{r.kehuid, r.kehuname, r.kehuname1, r.xiangmu,
                                       r.amount.toString(), r.bukuandate, r.ren});
            data.setDataSet(QStringLiteral("lines"), set);
            data.setText(QStringLiteral("note"),
                         QStringLiteral("总金款：") + detail.incomeTotal.toString());
            break;
        }
        case DetailList::Expenses: {
            reports::ReportDataSet set({QStringLiteral("支出原因"), QStringLiteral("支出金额"),
                                        QStringLiteral("支出时间"), QStringLiteral("支款人")});
            for (const ExpenseRow& r : detail.expenses)
                set.addRow(QStringList{r.yuanyin, r.amount.toString(), r.zdate, r.zhikuanren});
            data.setDataSet(QStringLiteral("lines"), set);
            data.setText(QStringLiteral("note"),
                         QStringLiteral("总金额：") + detail.expenseTotal.toString());
            break;
        }
        case DetailList::Costs: {
            reports::ReportDataSet set({QStringLiteral("支出项目"), QStringLiteral("支出金额"),
                                        QStringLiteral("支出时间")});
            for (const CostRow& r : detail.costs)
                set.addRow(QStringList{r.xiangmu, r.amount.toString(), r.yue});
            data.setDataSet(QStringLiteral("lines"), set);
            data.setText(QStringLiteral("note"),
                         QStringLiteral("总金额：") + detail.costTotal.toString());
            break;
        }
    }
    return data;
}

reports::ReportData calendarData(int year, int month, const MonthCalendar& calendar,
                                 const QDate& printed) {
    reports::ReportData data;
    data.setText(QStringLiteral("title"), QStringLiteral("财务日历"));
    // Numbers are printed without leading zeros, so month 3 gives "3月".
    data.setText(QStringLiteral("month"), QStringLiteral("%1年%2月").arg(year).arg(month));
    data.setText(
        QStringLiteral("printDate"),
        QStringLiteral("%1年%2月%3日").arg(printed.year()).arg(printed.month()).arg(printed.day()));
    reports::ReportDataSet days({QStringLiteral("riqi"), QStringLiteral("income"),
                                 QStringLiteral("expenses"), QStringLiteral("costs"),
                                 QStringLiteral("profit")});
    // The total is appended to a copy of the days so it prints as the last row in the same
    // columns, with label() giving its riqi text.
    QList<CalendarDay> lines = calendar.days;
    lines.append(calendar.total);
    for (const CalendarDay& d : lines)
        days.addRow(QStringList{d.label(), d.income.toString(), d.expenses.toString(),
                                d.costs.toString(), d.profit().toString()});
    data.setDataSet(QStringLiteral("days"), days);
    return data;
}

reports::ReportData saleFormData(const QSqlDatabase& db, qint64 id) {
    reports::ReportData data;
    const std::optional<SaleRow> sale = findSale(db, id);
    // An unknown id returns empty data with no datasets at all.
    if (!sale) return data;
    data.setDataSet(QStringLiteral("liuwai"), saleSet(*sale));
    reports::ReportDataSet lines({QStringLiteral("spname"), QStringLiteral("jiage"),
                                  QStringLiteral("shuliang"), QStringLiteral("jine"),
                                  QStringLiteral("ren")});
    // The sale's goods lines are matched on kehuid3 equal to the sale's kehuid and listed in
    // insertion order.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select kehuname, jiage, shuliang, ren from txzengjia3 "
                                           "where kehuid3=:n order by id"),
                            {{QStringLiteral(":n"), sale->kehuid}});
    while (q.next()) {
        const Money price = Money::parse(q.value(1).toString());
        // The quantity is read as a decimal so fractional amounts price correctly: "1.5" has units
        // 15 and scale 1, giving a divisor of 10, so a price of 30 yields 45.
        const auto quantity = Decimal::tryParse(q.value(2).toString());
        qint64 scale = 1;
        for (int i = 0; quantity && i < quantity->scale; ++i) scale *= 10;
        // A quantity that is not a number prices the line at 0, while its raw text still prints in
        // the shuliang column.
        const Money value = quantity ? price.timesQuantity(quantity->units, scale) : Money();
        lines.addRow(QStringList{q.value(0).toString(), price.toString(), q.value(2).toString(),
                                 value.toString(), q.value(3).toString()});
    }
    data.setDataSet(QStringLiteral("lines"), lines);
    // These totals come from saleFigures at print time, while the liuwai row still carries the
    // qiankuan text as stored.
    const SaleFigures f = saleFigures(db, sale->kehuid);
    data.setText(QStringLiteral("yingshou"), f.receivable.toString());
    data.setText(QStringLiteral("yishou"), f.received.toString());
    data.setText(QStringLiteral("qiankuan"), f.arrears().toString());
    return data;
}

// Prints a receipt for a pickup payment: the sale row, the payment as entered and the arrears
// remaining.
reports::ReportData salePickupReceiptData(const QSqlDatabase& db, qint64 id, const QString& amount,
                                          const QString& date, const QString& staff) {
    reports::ReportData data;
    const std::optional<SaleRow> sale = findSale(db, id);
    if (!sale) return data;
    data.setDataSet(QStringLiteral("liuwai"), saleSet(*sale));
    // Only the amount is normalised through Money; the date and staff text print exactly as passed
    // in.
    data.setText(QStringLiteral("amount"), Money::parse(amount).toString());
    data.setText(QStringLiteral("date"), date);
    data.setText(QStringLiteral("staff"), staff);
    // Arrears are computed when the receipt is built, so printing after the pickup is stored shows
    // what remains after that payment.
    data.setText(QStringLiteral("qiankuan"), saleFigures(db, sale->kehuid).arrears().toString());
    return data;
}

}  // namespace studio::finance
