/*
 * Finds and repairs faulty goods records and order goods lines. goodsRecords loads every goods row
 * with its rowid, the only key a record without a number has. goodsFaults runs the field checks
 * over those records and yields a focusable field, a message and a report line per fault.
 * saveGoodsRecord applies the same checks plus number uniqueness, then writes the record back by
 * rowid. lineQuantityFaults separately scans one of two order-line tables for quantities that are
 * not whole numbers.
 */
#include "core/maintenance/GoodsRepair.h"

#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QRegularExpression>

namespace studio::maintenance {
namespace {

bool isNumber(const QString& text) {
    // Accepts an optional sign and digits with an optional fraction, or a bare fraction, with
    // spaces around. " -3.", "+.5" and "12" pass; "", "1e3" and "1,000" fail. An empty box is
    // therefore not a number.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)\\s*$"));
    return number.match(text).hasMatch();
}

bool isWholeNumber(const QString& text) {
    // "2" and " +2 " pass; "2.0" fails.
    static const QRegularExpression whole(QStringLiteral("^\\s*[-+]?[0-9]+\\s*$"));
    return whole.match(text).hasMatch();
}

QString reportLine(const QString& spid, const QString& message) {
    return QStringLiteral("商品编号为:") + spid + message;
}

}  // namespace

// Rows come in rowid order, which is also the order of the faults. bz holds the physical flag as a
// number, and any non-zero value counts as true.
std::vector<GoodsRecord> goodsRecords(const QSqlDatabase& db) {
    std::vector<GoodsRecord> records;
    QSqlQuery q = sql::exec(db, QStringLiteral("select rowid, spid, spname, splb, spdanwei, "
                                               "spjiaga1, spjiage2, sl, mianji, bz, spbz "
                                               "from shangpin order by rowid"));
    while (q.next()) {
        GoodsRecord r;
        r.row = q.value(0).toLongLong();
        catalogue::Goods& g = r.goods;
        g.spid = q.value(1).toString();
        g.spname = q.value(2).toString();
        g.splb = q.value(3).toString();
        g.spdanwei = q.value(4).toString();
        g.spjiaga1 = q.value(5).toString();
        g.spjiage2 = q.value(6).toString();
        g.sl = q.value(7).toString();
        g.mianji = q.value(8).toString();
        g.physical = q.value(9).toInt() != 0;
        g.spbz = q.value(10).toString();
        records.push_back(std::move(r));
    }
    return records;
}

QList<GoodsFault> goodsFaults(const std::vector<GoodsRecord>& records) {
    QList<GoodsFault> faults;
    for (const GoodsRecord& r : records) {
        const catalogue::Goods& g = r.goods;
        auto add = [&](GoodsField field, const QString& message) {
            faults.append({r.row, field, message, reportLine(g.spid, message)});
        };
        // Sale price, quantity and area must hold numbers even when empty; the purchase price may
        // be left empty.
        if (!isNumber(g.spjiage2))
            add(GoodsField::SalePrice,
                QStringLiteral("出错原因是：商品销售价格录入的值不合法，请修改！"));
        if (!g.spjiaga1.isEmpty() && !isNumber(g.spjiaga1))
            add(GoodsField::PurchasePrice,
                QStringLiteral("出错原因是：商品进价录入的值不合法，请修改！"));
        if (!isNumber(g.sl))
            add(GoodsField::Quantity,
                QStringLiteral("出错原因是：商品数量录入了非法的数值，请修改！"));
        if (!isNumber(g.mianji))
            add(GoodsField::Area, QStringLiteral("出错原因是：商品面积录入了非法的数值，请修改！"));
        // A missing number cannot name the record, so this message names the goods by its name
        // instead. The report line keeps the usual form with an empty number.
        if (g.spid.trimmed().isEmpty())
            faults.append({r.row, GoodsField::Number,
                           QStringLiteral("出错的商品是: ") + g.spname +
                               QStringLiteral(";出错原因是:商品编号没有录入。"),
                           reportLine(g.spid, QStringLiteral(" 出错原因是:商品编号没有录入。"))});
        if (g.spname.trimmed().isEmpty())
            add(GoodsField::Name, QStringLiteral("出错原因是:商品名称没有录入。"));
        if (g.splb.trimmed().isEmpty())
            add(GoodsField::Category, QStringLiteral("出错原因是:商品类别没有录入。"));
    }
    return faults;
}

// The checks repeat goodsFaults' rules, so a record that still has faults is refused before
// anything is written.
Status saveGoodsRecord(const QSqlDatabase& db, const GoodsRecord& record) {
    const catalogue::Goods& g = record.goods;
    if (g.spid.trimmed().isEmpty()) return Status::failure(QStringLiteral("商品编号不能为空！"));
    if (g.spname.trimmed().isEmpty()) return Status::failure(QStringLiteral("商品名称不能为空！"));
    if (g.splb.trimmed().isEmpty()) return Status::failure(QStringLiteral("商品类别不能为空！"));
    if (!isNumber(g.spjiage2) || (!g.spjiaga1.isEmpty() && !isNumber(g.spjiaga1)) ||
        !isNumber(g.sl) || !isNumber(g.mianji))
        return Status::failure(QStringLiteral("商品进价、销售价、数量和面积必须是数字！"));
    // Opened before the duplicate check, so the check and the update run in one transaction;
    // returning early leaves it uncommitted.
    Transaction t(db);
    // Excludes the record's own row, so saving an unchanged number is not a duplicate.
    if (sql::scalar(db, QStringLiteral("select 1 from shangpin where spid = :a and rowid <> :r"),
                    {{QStringLiteral(":a"), g.spid}, {QStringLiteral(":r"), record.row}})
            .isValid())
        return Status::failure(catalogue::duplicateGoodsMessage());
    const QSqlQuery q = sql::exec(
        db,
        QStringLiteral("update shangpin set spid = :spid, spname = :spname, splb = :splb, "
                       "spdanwei = :spdanwei, spjiaga1 = :spjiaga1, spjiage2 = :spjiage2, "
                       "sl = :sl, mianji = :mianji, bz = :bz, spbz = :spbz where rowid = :r"),
        {{QStringLiteral(":spid"), g.spid.trimmed()},
         {QStringLiteral(":spname"), g.spname},
         {QStringLiteral(":splb"), g.splb},
         {QStringLiteral(":spdanwei"), g.spdanwei},
         {QStringLiteral(":spjiaga1"), g.spjiaga1.trimmed()},
         {QStringLiteral(":spjiage2"), g.spjiage2.trimmed()},
         {QStringLiteral(":sl"), g.sl.trimmed()},
         {QStringLiteral(":mianji"), g.mianji.trimmed()},
         {QStringLiteral(":bz"), sql::boolValue(g.physical)},
         {QStringLiteral(":spbz"), g.spbz},
         {QStringLiteral(":r"), record.row}});
    // No row changed means the rowid no longer exists, for example deleted since the records were
    // loaded; the transaction is then not committed.
    if (q.numRowsAffected() != 1) return Status::failure(QStringLiteral("该商品已经不存在了。"));
    t.commit();
    return Status::success();
}

QList<LineFault> lineQuantityFaults(const QSqlDatabase& db, const QString& table) {
    // Any other name gives no faults; this is what keeps table safe to splice into the query
    // below.
    if (table != u"txzengjia1" && table != u"txzengjia3") return {};
    QList<LineFault> faults;
    // table is one of the two names above, never typed text.
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select id, member, shuliang from %1 order by id").arg(table));
    while (q.next()) {
        const QString quantity = q.value(2).toString();
        // An empty quantity is allowed. "3" passes, while "1.5" or "abc" is reported.
        if (quantity.isEmpty() || isWholeNumber(quantity)) continue;
        LineFault f;
        f.id = q.value(0).toLongLong();
        f.member = q.value(1).toString();
        // The report line is the member card, four spaces, then the line's id.
        f.report =
            QStringLiteral("会员卡:") + f.member + QStringLiteral("    ") + QString::number(f.id);
        faults.append(f);
    }
    return faults;
}

QString goodsCheckDone() {
    return QStringLiteral("数据检索完毕！");
}

QString lineFaultMessage() {
    return QStringLiteral("数据转换出错！");
}

QString lineCheckDone() {
    return QStringLiteral("检查完成.");
}

}  // namespace studio::maintenance
