/*
 * Builds the data that the later-stage prints and the unfinished-items export are filled from.
 * Each print function takes the order row through orderSet as the "dingdan" data set. It then adds
 * its own line set and texts to one ReportData. The lines come from stageLines, uncollectedSheet
 * or overduePickups. unfinishedItemsTable only reorders already-read items into an ExportTable and
 * touches no database.
 */
#include "core/production/StagePrints.h"

#include "core/common/Dates.h"
#include "core/orders/OrderFigures.h"
#include "core/orders/StageOrder.h"
#include "core/store/Sql.h"

#include <QSqlRecord>

namespace studio::production {
namespace {

// Gives a one-row set with the given columns, read from orders::orderRecord. When there is no such
// order the set keeps its columns but has no rows. A section over "dingdan" then repeats zero
// times, and a "dingdan.x" lookup prints "".
reports::ReportDataSet orderSet(const QSqlDatabase& db, qint64 kehuid, const QStringList& columns) {
    reports::ReportDataSet set(columns);
    const QSqlRecord record = orders::orderRecord(db, kehuid);
    if (record.isEmpty()) return set;
    QStringList row;
    for (const QString& c : columns) {
        const QVariant value = record.value(c);
        // Columns whose name ends in "date" (qujiandate, xunpiandate) go through
        // orders::shownDate. Every other column, such as kehuid or jiage, goes through
        // ReportDataSet::text.
        row << (c.endsWith(QStringLiteral("date")) ? orders::shownDate(value)
                                                   : reports::ReportDataSet::text(value));
    }
    set.addRow(row);
    return set;
}

}  // namespace

reports::ReportData pickupVoucherData(const QSqlDatabase& db, qint64 kehuid) {
    reports::ReportData data;
    data.setDataSet(
        QStringLiteral("dingdan"),
        orderSet(db, kehuid,
                 {QStringLiteral("kehuid"), QStringLiteral("member"), QStringLiteral("sgid"),
                  QStringLiteral("name"), QStringLiteral("namev"), QStringLiteral("tel"),
                  QStringLiteral("npostb"), QStringLiteral("vpostb"), QStringLiteral("taoxiname"),
                  QStringLiteral("jiage"), QStringLiteral("zengsongzhangshu"),
                  QStringLiteral("xuanpianzhangshu"), QStringLiteral("xunpiandate"),
                  QStringLiteral("qujiandate"), QStringLiteral("fuzeren"), QStringLiteral("er")}));
    // Every StageLine becomes one row in stageLines order. leibie reads "套系商品" for a package line
    // and "增加商品" for an added line.
    reports::ReportDataSet lines(
        {QStringLiteral("leibie"), QStringLiteral("spname"), QStringLiteral("shuliang")});
    for (const StageLine& l : stageLines(db, kehuid))
        lines.addRow(
            QStringList{l.package ? QStringLiteral("套系商品") : QStringLiteral("增加商品"), l.name,
                        l.quantity});
    data.setDataSet(QStringLiteral("lines"), lines);
    // Here qiankuan comes from the stored order's figures. uncollectedGoodsData instead prints the
    // arrears text its caller hands in.
    const orders::StoredFigures figures = orders::storedFigures(db, kehuid);
    data.setText(QStringLiteral("yingshou"), figures.receivable.toString());
    data.setText(QStringLiteral("yishou"), figures.received.toString());
    data.setText(QStringLiteral("qiankuan"), figures.arrears().toString());
    return data;
}

reports::ReportData uncollectedGoodsData(const QSqlDatabase& db, qint64 kehuid,
                                         const QString& arrears) {
    // The sheet is read before anything else. Each sheet row is one goods row of the "center" set
    // below.
    const std::vector<orders::PrintSheetRow> sheet = uncollectedSheet(db, kehuid);
    reports::ReportData data;
    data.setDataSet(
        QStringLiteral("dingdan"),
        orderSet(db, kehuid,
                 {QStringLiteral("kehuid"), QStringLiteral("member"), QStringLiteral("sgid"),
                  QStringLiteral("name"), QStringLiteral("namev"), QStringLiteral("tel"),
                  QStringLiteral("taoxiname"), QStringLiteral("jiage"),
                  QStringLiteral("zengsongzhangshu"), QStringLiteral("paizhaozhangshu"),
                  QStringLiteral("xuanpianzhangshu"), QStringLiteral("paizhaodate"),
                  QStringLiteral("xunpiandate"), QStringLiteral("jiehundate"),
                  QStringLiteral("qujiandate")}));
    // A package goods no longer in the catalogue prints its number rather than nothing.
    reports::ReportDataSet goods({QStringLiteral("spname1"), QStringLiteral("sl1"),
                                  QStringLiteral("spname"), QStringLiteral("jiage"),
                                  QStringLiteral("sl3")});
    // A row whose spid1 is null has no package goods, so spname1 stays "". Every other row costs
    // one catalogue query.
    for (const orders::PrintSheetRow& r : sheet) {
        QString packageName;
        if (!r.spid1.isNull()) {
            const QVariant name =
                sql::scalar(db, QStringLiteral("select spname from shangpin where spid=:s limit 1"),
                            {{QStringLiteral(":s"), r.spid1}});
            // If no shangpin row matches, or its spname is null, the raw spid1 value is printed
            // instead.
            packageName = name.isValid() && !name.isNull() ? name.toString() : r.spid1.toString();
        }
        auto text = [](const QVariant& v) { return reports::ReportDataSet::text(v); };
        // The remaining columns pass through ReportDataSet::text, so a null sl1, spname, jiage or
        // sl3 prints as "".
        goods.addRow(
            QStringList{packageName, text(r.sl1), text(r.spname), text(r.jiage), text(r.sl3)});
    }
    data.setDataSet(QStringLiteral("center"), goods);
    data.setText(QStringLiteral("qiankuan"), arrears);
    return data;
}

// There is one row per overdue order, in the order overduePickups returns them. qujiandate is
// formatted by dates::toText.
reports::ReportData overdueListData(const QSqlDatabase& db, const QDate& today,
                                    const QString& branch) {
    const QStringList columns = {
        QStringLiteral("member"),     QStringLiteral("name"),    QStringLiteral("namev"),
        QStringLiteral("qujiandate"), QStringLiteral("tel"),     QStringLiteral("nwork"),
        QStringLiteral("taoxiname"),  QStringLiteral("fuzeren"), QStringLiteral("er")};
    reports::ReportDataSet lines(columns);
    for (const orders::OrderRow& o : overduePickups(db, today, branch))
        lines.addRow(QStringList{o.member, o.name, o.namev, dates::toText(o.qujiandate), o.tel,
                                 o.nwork, o.taoxiname, o.fuzeren, o.er});
    reports::ReportData data;
    data.setDataSet(QStringLiteral("lines"), lines);
    data.setText(QStringLiteral("title"), QStringLiteral("逾期未取件客户打印"));
    return data;
}

// There are two passes over the same list: package items first, then added items. Within each
// group the items keep their input order. For example, items [added A, package B, added C] come
// out as B, A, C.
reports::ExportTable unfinishedItemsTable(const QList<UnfinishedItem>& items) {
    reports::ExportTable table;
    table.title = QStringLiteral("后期制作未完成的商品");
    table.headings = {QStringLiteral("会员卡号"), QStringLiteral("客户编号"),
                      QStringLiteral("男宾姓名"), QStringLiteral("女宾姓名"),
                      QStringLiteral("取件时间"), QStringLiteral("商品名称"),
                      QStringLiteral("商品数量")};
    for (const bool package : {true, false}) {
        for (const UnfinishedItem& i : items) {
            if (i.package != package) continue;
            table.rows.push_back({i.member, i.kehuid, i.name, i.namev, i.qujiandate, i.goodsName,
                                  reports::TableCell::numberOrText(i.quantity)});
        }
    }
    return table;
}

}  // namespace studio::production
