/*
 * Checks typed quantities and thresholds, then writes them. takeIntoStock adds a whole quantity to
 * a physical item's sl text inside a transaction and rereads the item through goodsItem to return
 * its new figure. setLowStockThreshold stores a non-negative whole number in the first kctixing
 * row, inserting a row when the table is empty. Each refusal returns a failure Status with one of
 * the fixed messages and writes nothing.
 */
#include "core/stock/StockIn.h"

#include "core/common/Money.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace studio::stock {
namespace {

// A whole number with an optional sign, at most nine digits (no stock needs more).
std::optional<qint64> wholeNumber(const QString& typed, bool negativeAllowed) {
    // Examples: " -12 " with negatives allowed trims to "-12", drops the sign and yields -12; "+"
    // alone leaves an empty text and "1.5" has a dot, both nullopt; ten digits are refused. Nine
    // digits keep the value far inside qint64, so the later ×100 cannot overflow.
    QString text = typed.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative && !negativeAllowed) return std::nullopt;
    if (negative || text.startsWith(u'+')) text.remove(0, 1);
    if (text.isEmpty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const qint64 value = text.toLongLong();
    return negative ? -value : value;
}

}  // namespace

QString noGoodsChosenMessage() {
    return QStringLiteral("请先双击左边的商品，选择要入库的实物商品！");
}

QString quantityNotWholeMessage() {
    return QStringLiteral("入库数量必须是整数！");
}

QString thresholdNotWholeMessage() {
    return QStringLiteral("库存提醒最低数量必须是不小于0的整数！");
}

StockInResult takeIntoStock(const QSqlDatabase& db, const QString& spid, const QString& quantity) {
    StockInResult result;
    if (spid.isEmpty()) {
        result.status = Status::failure(noGoodsChosenMessage());
        return result;
    }
    const std::optional<qint64> amount = wholeNumber(quantity, true);
    if (!amount) {
        result.status = Status::failure(quantityNotWholeMessage());
        return result;
    }
    // The read of sl and its rewrite share one transaction, so the stored value is built on the
    // value just read.
    Transaction tx(db);
    QSqlQuery q =
        sql::exec(db, QStringLiteral("select sl from shangpin where spid = :id and bz = 1"),
                  {{QStringLiteral(":id"), spid}});
    // The bz = 1 condition makes a service item or an unknown number refuse with the same message
    // as no choice at all.
    if (!q.next()) {
        result.status = Status::failure(noGoodsChosenMessage());
        return result;
    }
    // Received quantities read as amounts do: a text that is no number counts 0.
    GoodsStock received;
    // Example: sl "10.5" reads as 1050 hundredths; a quantity of 3 adds 300, giving 1350. The
    // GoodsStock is used only to format that as "13.5", which becomes the new sl.
    received.stockHundredths = Money::parse(q.value(0).toString()).cents() + *amount * 100;
    sql::exec(db, QStringLiteral("update shangpin set sl = :sl where spid = :id and bz = 1"),
              {{QStringLiteral(":sl"), received.stockText()}, {QStringLiteral(":id"), spid}});
    tx.commit();
    // The item is reread after the commit so the returned figure includes the goods_usage sums,
    // not just sl.
    result.goods = goodsItem(db, spid).value_or(GoodsStock{});
    return result;
}

Status setLowStockThreshold(const QSqlDatabase& db, const QString& threshold) {
    const std::optional<qint64> value = wholeNumber(threshold, false);
    if (!value || *value > std::numeric_limits<int>::max())
        return Status::failure(thresholdNotWholeMessage());
    Transaction tx(db);
    // min(id) picks the row that lowStockThreshold reads; an empty table gives null, and the
    // threshold is inserted instead.
    const QVariant id = sql::scalar(db, QStringLiteral("select min(id) from kctixing"));
    if (id.isNull())
        sql::exec(db, QStringLiteral("insert into kctixing (tixing) values (:t)"),
                  {{QStringLiteral(":t"), *value}});
    else
        sql::exec(db, QStringLiteral("update kctixing set tixing = :t where id = :id"),
                  {{QStringLiteral(":t"), *value}, {QStringLiteral(":id"), id}});
    tx.commit();
    return Status::success();
}

}  // namespace studio::stock
