/*
 * Reads goods items with their derived stock figure through one shared select. kSelect joins
 * shangpin with the goods_usage sums, and read maps each result row into a GoodsStock.
 * goodsWithStock and goodsItem only append their filters and order to that select. stockText
 * prints the signed hundredths count as a short decimal text. lowStockThreshold reads kctixing's
 * first row by id.
 */
#include "core/stock/Stock.h"

#include "core/store/Sql.h"

#include <QSqlQuery>

namespace studio::stock {
namespace {

// Quantities count as hundredths with the same reading as amounts, so a text that
// is not a number counts nothing; goods_usage keeps the sums over the order lines.
const QString kSelect = QStringLiteral(R"(
select s.spid, s.spname, s.splb, s.spdanwei, s.spjiaga1, s.spjiage2, s.mianji, s.bz,
  cents(s.sl) + case when s.bz = 1 then -coalesce(u.produced, 0) else coalesce(u.pending, 0) end
from shangpin s left join goods_usage u on u.spid = s.spid
)");

// Column positions follow kSelect's select list; bz is read as a number, and any non-zero value
// counts as physical.
GoodsStock read(const QSqlQuery& q) {
    GoodsStock g;
    g.spid = q.value(0).toString();
    g.spname = q.value(1).toString();
    g.splb = q.value(2).toString();
    g.spdanwei = q.value(3).toString();
    g.spjiaga1 = q.value(4).toString();
    g.spjiage2 = q.value(5).toString();
    g.mianji = q.value(6).toString();
    g.physical = q.value(7).toInt() != 0;
    g.stockHundredths = q.value(8).toLongLong();
    return g;
}

}  // namespace

QString GoodsStock::stockText() const {
    // Dividing the magnitude keeps / and % from giving negative digits; the sign is put back at
    // the end. Example: -1250 gives magnitude 1250, "12", remainder 50, "12.50", then the trailing
    // zero is chopped to "12.5" and the sign added: "-12.5". A remainder of 5 gives "12.05", which
    // keeps its zero because it is not trailing. A non-zero remainder always has a non-zero digit,
    // so the chopping never reaches the dot.
    const qint64 magnitude = stockHundredths < 0 ? -stockHundredths : stockHundredths;
    QString text = QString::number(magnitude / 100);
    if (magnitude % 100) {
        text += QStringLiteral(".%1").arg(magnitude % 100, 2, 10, QLatin1Char('0'));
        while (text.endsWith(u'0')) text.chop(1);
    }
    return stockHundredths < 0 ? u'-' + text : text;
}

std::vector<GoodsStock> goodsWithStock(const QSqlDatabase& db, const QString& category,
                                       std::optional<bool> physical) {
    // Binding ":all" lets one statement text serve both an empty category (every goods item) and a
    // named one.
    QString statement = kSelect + QStringLiteral(" where (:all = 1 or s.splb = :lb)");
    sql::Binds binds{{QStringLiteral(":all"), category.isEmpty() ? 1 : 0},
                     {QStringLiteral(":lb"), category}};
    if (physical) {
        statement += QStringLiteral(" and s.bz = :bz");
        binds.push_back({QStringLiteral(":bz"), *physical ? 1 : 0});
    }
    statement += QStringLiteral(" order by s.spid");
    QSqlQuery q = sql::exec(db, statement, binds);
    std::vector<GoodsStock> list;
    while (q.next()) list.push_back(read(q));
    return list;
}

std::optional<GoodsStock> goodsItem(const QSqlDatabase& db, const QString& spid) {
    QSqlQuery q = sql::exec(db, kSelect + QStringLiteral(" where s.spid = :spid limit 1"),
                            {{QStringLiteral(":spid"), spid}});
    if (!q.next()) return std::nullopt;
    return read(q);
}

// The first row by id is the same row setLowStockThreshold updates through min(id).
int lowStockThreshold(const QSqlDatabase& db) {
    return sql::scalar(db, QStringLiteral("select tixing from kctixing order by id limit 1"))
        .toInt();
}

}  // namespace studio::stock
