/*
 * Exports the whole goods list as one table written twice, once as an xlsx workbook and once as an
 * HTML page. goodsExportTable builds the rows, goodsExportFiles turns the chosen file name into
 * the two output paths, and exportGoods ties the two together.
 */
#include "core/catalogue/GoodsExport.h"

#include "core/catalogue/Categories.h"
#include "core/catalogue/Goods.h"
#include "core/reports/HtmlTableExport.h"
#include "core/store/Sql.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace studio::catalogue {

reports::ExportTable goodsExportTable(const QSqlDatabase& db) {
    using reports::TableCell;
    reports::ExportTable table;
    table.title = QStringLiteral("商品列表");
    table.headings = QStringList{
        QStringLiteral("序号"),     QStringLiteral("商品编号"), QStringLiteral("商品名称"),
        QStringLiteral("单位"),     QStringLiteral("进价"),     QStringLiteral("卖价"),
        QStringLiteral("数量"),     QStringLiteral("商品分类"), QStringLiteral("备注"),
        QStringLiteral("商品属性"), QStringLiteral("面积")};
    QSqlQuery q = sql::exec(
        db, QStringLiteral(
                "select spid, spname, spdanwei, spjiaga1, spjiage2, sl, splb, spbz, bz, mianji "
                "from shangpin order by splb, spid"));
    // Row numbers run 1, 2, 3 over the whole list and do not restart for each category.
    int number = 0;
    while (q.next()) {
        // Cells follow the headings one for one; query column 8 (bz) is turned into its kind text.
        table.rows.push_back({TableCell::number(++number), q.value(0).toString(),
                              q.value(1).toString(), q.value(2).toString(),
                              TableCell::moneyOrText(q.value(3).toString()),
                              TableCell::moneyOrText(q.value(4).toString()),
                              TableCell::numberOrText(q.value(5).toString()), q.value(6).toString(),
                              q.value(7).toString(), kindText(q.value(8).toInt() != 0),
                              TableCell::numberOrText(q.value(9).toString())});
    }
    return table;
}

QStringList goodsExportFiles(const QString& chosenPath) {
    const QFileInfo chosen(chosenPath);
    const QString suffix = chosen.suffix().toLower();
    QString base = chosenPath;
    // Only these four extensions are stripped, in any case: "list.XLS" gives "list.xlsx" and
    // "list.html", while "list.csv" gives "list.csv.xlsx" and "list.csv.html".
    if (suffix == u"xls" || suffix == u"xlsx" || suffix == u"html" || suffix == u"htm")
        base.chop(chosen.suffix().size() + 1);
    return {base + QStringLiteral(".xlsx"), base + QStringLiteral(".html")};
}

Status exportGoods(const QSqlDatabase& db, const QString& chosenPath, QStringList* written) {
    const QStringList files = goodsExportFiles(chosenPath);
    const reports::ExportTable table = goodsExportTable(db);
    // The xlsx is written first. If it fails, the HTML is not attempted; if the HTML fails, the
    // xlsx already written stays on disk.
    if (Status s = reports::writeXlsx(files[0], table); !s) return s;
    if (Status s = reports::writeHtmlTable(files[1], table); !s) return s;
    // written is filled only after both files succeed.
    if (written) *written = files;
    return Status::success();
}

}  // namespace studio::catalogue
