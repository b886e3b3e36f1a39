/*
 * Builds the report data for the booking sheet and the booking receipt. Both start from the
 * settings database's company values and the order's dingdan row. The sheet adds the goods set,
 * the wishes set and the stored money figures, each figure as a labelled text and as a bare value,
 * while the receipt adds only the deposit and the caller's date. bookingSheetTemplate and
 * bookingReceiptTemplate choose the template name for a layout.
 */
#include "core/orders/BookingPrint.h"

#include "core/orders/GoodsLinesStore.h"
#include "core/orders/OrderFigures.h"
#include "core/reports/ReportCompany.h"
#include "core/store/Engine.h"
#include "core/store/Sql.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace studio::orders {
namespace {

// select * lets a template use any dingdan column; an unknown kehuid gives a set with no rows.
reports::ReportDataSet orderRow(const QSqlDatabase& main, qint64 kehuid) {
    return reports::ReportDataSet::fromQuery(
        sql::exec(main, QStringLiteral("select * from dingdan where kehuid=:id"),
                  {{QStringLiteral(":id"), kehuid}}));
}

// The sheet holds goods numbers only; the names come from the order's own lines at
// the same position, so goods dropped from the catalogue since still print by name.
reports::ReportDataSet goodsSideBySide(const QSqlDatabase& main, qint64 kehuid) {
    // The txzengjia1 and txzengjia2 keys are bound as text.
    const sql::Binds key{{QStringLiteral(":id"), QString::number(kehuid)}};
    const QStringList packageNames = sql::column(
        main, QStringLiteral("select kehuname from txzengjia1 where kehuid1=:id order by id"), key);
    const QStringList replacedNames = sql::column(
        main, QStringLiteral("select kehuname from txzengjia2 where kehuid2=:id order by id"), key);
    reports::ReportDataSet set({QStringLiteral("spid1"), QStringLiteral("spname1"),
                                QStringLiteral("sl1"), QStringLiteral("spid2"),
                                QStringLiteral("spname2"), QStringLiteral("sl2"),
                                QStringLiteral("spid3"), QStringLiteral("spname"),
                                QStringLiteral("jiage"), QStringLiteral("sl3")});
    int row = 0;
    // Names are matched by position: the nth print-sheet row takes the nth name of each list,
    // ordered by id. QStringList::value returns an empty string past the end, so a shorter list
    // leaves the later names blank.
    for (const PrintSheetRow& r : printSheet(main, kehuid)) {
        auto text = [](const QVariant& v) { return reports::ReportDataSet::text(v); };
        // A null spid means that column has no goods in this row, so it gets no name and the
        // list's name stays for the row it belongs to.
        const bool hasPackage = !r.spid1.isNull();
        const bool hasReplaced = !r.spid2.isNull();
        set.addRow(QStringList{text(r.spid1), hasPackage ? packageNames.value(row) : QString(),
                               text(r.sl1), text(r.spid2),
                               hasReplaced ? replacedNames.value(row) : QString(), text(r.sl2),
                               text(r.spid3), text(r.spname), text(r.jiage), text(r.sl3)});
        ++row;
    }
    return set;
}

// The couple's wishes, when the survey has its table: every column but the keys.
reports::ReportDataSet wishes(const QSqlDatabase& main, qint64 kehuid) {
    // The engine's own list: the server's driver names a table with its schema.
    if (!store::tableNames(main).contains(QStringLiteral("xq"), Qt::CaseInsensitive))
        return reports::ReportDataSet();
    // select * lets survey columns appear on the sheet without code changes. Columns named id or
    // kehuid, in any case, are left out, and shown keeps the indices of the others so each value
    // lines up with its column name.
    QSqlQuery q = sql::exec(main, QStringLiteral("select * from xq where kehuid=:id"),
                            {{QStringLiteral(":id"), QString::number(kehuid)}});
    const QSqlRecord record = q.record();
    QStringList columns;
    QList<int> shown;
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        if (name.compare(QStringLiteral("id"), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringLiteral("kehuid"), Qt::CaseInsensitive) == 0)
            continue;
        columns << name;
        shown << i;
    }
    reports::ReportDataSet set(columns);
    while (q.next()) {
        QStringList values;
        for (int i : shown) values << reports::ReportDataSet::text(q.value(i));
        set.addRow(values);
    }
    return set;
}

}  // namespace

// The final return is reached only for a value outside the three enumerators.
QString bookingSheetTemplate(BookingSheet sheet) {
    switch (sheet) {
        case BookingSheet::WithPackage:
            return QStringLiteral("预约单含套系");
        case BookingSheet::WithoutPackage:
            return QStringLiteral("预约单不含套系");
        case BookingSheet::OldLayout:
            return QStringLiteral("预约单老版本");
    }
    return QString();
}

// Only OldLayout has a receipt template of its own; the two other layouts share one.
QString bookingReceiptTemplate(BookingSheet sheet) {
    return sheet == BookingSheet::OldLayout ? QStringLiteral("预约收款老版本")
                                            : QStringLiteral("预约收款");
}

reports::ReportData bookingSheetData(const QSqlDatabase& main, const QSqlDatabase& settings,
                                     qint64 kehuid) {
    reports::ReportData data = reports::companyValues(settings);
    const reports::ReportDataSet order = orderRow(main, kehuid);
    data.setDataSet(QStringLiteral("dingdan"), order);
    data.setDataSet(QStringLiteral("center"), goodsSideBySide(main, kehuid));
    data.setDataSet(QStringLiteral("xq"), wishes(main, kehuid));

    // The sheet prints the figures stored for the order, whereas book() computes its figures from
    // the goods lines.
    const StoredFigures figures = storedFigures(main, kehuid);
    const QString receivable = figures.receivable.toString();
    const QString received = figures.received.toString();
    const QString arrears = figures.arrears().toString();
    // Each figure is set twice: as padded, labelled text (yingshoukuan, yishoukuan, qiankuan) and
    // as the bare value (receivable, received, arrears).
    data.setText(QStringLiteral("yingshoukuan"), QStringLiteral("  应 收 款：") + receivable);
    data.setText(QStringLiteral("yishoukuan"), QStringLiteral("已 收 款：") + received);
    data.setText(QStringLiteral("qiankuan"), QStringLiteral("欠    款：") + arrears);
    data.setText(QStringLiteral("receivable"), receivable);
    data.setText(QStringLiteral("received"), received);
    data.setText(QStringLiteral("arrears"), arrears);
    // The deposit is read from the first row of the order set and passed through Money so it
    // prints in Money's text form.
    data.setText(QStringLiteral("deposit"),
                 Money::parse(order.value(0, QStringLiteral("dingjin"))).toString());
    data.setText(QStringLiteral("supplementary"), figures.supplementary.toString());
    return data;
}

reports::ReportData bookingReceiptData(const QSqlDatabase& main, const QSqlDatabase& settings,
                                       qint64 kehuid, const QDate& today) {
    reports::ReportData data = reports::companyValues(settings);
    const reports::ReportDataSet order = orderRow(main, kehuid);
    data.setDataSet(QStringLiteral("dingdan"), order);
    data.setText(QStringLiteral("deposit"),
                 Money::parse(order.value(0, QStringLiteral("dingjin"))).toString());
    // The payment date is the caller's today, not a date stored on the order.
    data.setText(QStringLiteral("jiaokuandate"), today.toString(QStringLiteral("yyyy-MM-dd")));
    return data;
}

}  // namespace studio::orders
