/*
 * Keeps the per-order change counter that saves use to refuse stale data, and the rule that a card
 * holds one open order. Saves call versionRefusal or versionStatus inside their transaction, and
 * both read the counter through orderVersion. createOrderVersionTrigger rebuilds the update
 * trigger from the current columns of dingdan. ensureOneOpenOrderPerCard adds the unique index
 * only when no card holds two open orders.
 */
#include "core/orders/OrderVersion.h"

#include "core/store/Engine.h"
#include "core/store/Sql.h"

#include <QSqlRecord>

namespace studio::orders {

QString staleOrderMessage() {
    return QStringLiteral("该定单已经被其他窗口修改，请重新读入后再保存！");
}

std::optional<qint64> orderVersion(const QSqlDatabase& db, qint64 kehuid) {
    const QVariant v =
        // Read inside a save's transaction, the row stays locked for it on a server,
        // so two seats' saves of one order take turns.
        sql::scalar(db,
                    QStringLiteral("select version from dingdan where kehuid=:k") +
                        store::lockForUpdate(db),
                    {{QStringLiteral(":k"), kehuid}});
    // An invalid value means the query returned no row, so there is no such order.
    if (!v.isValid()) return std::nullopt;
    return v.toLongLong();
}

std::optional<SaveOutcome> versionRefusal(const QSqlDatabase& db, qint64 kehuid,
                                          std::optional<qint64> expected) {
    const std::optional<qint64> stored = orderVersion(db, kehuid);
    if (!stored) return SaveOutcome::refused(QStringLiteral("找不到这个定单！"));
    // No check is made without an expected version. With 4 expected and 5 stored, the save is
    // refused as stale.
    if (expected && *expected != *stored) return SaveOutcome::staleOrder();
    return std::nullopt;
}

Status versionStatus(const QSqlDatabase& db, qint64 kehuid, std::optional<qint64> expected) {
    if (auto refusal = versionRefusal(db, kehuid, expected)) return refusal->status;
    return Status::success();
}

void createOrderVersionTrigger(const QSqlDatabase& db) {
    QStringList columns;
    // The column list is read when this is called, so a column added to dingdan later counts only
    // after another call.
    const QSqlRecord record = db.record(QStringLiteral("dingdan"));
    for (int i = 0; i < record.count(); ++i) {
        const QString name = record.fieldName(i);
        if (name != u"version" && name != u"drend" && name != u"kehuid" && name != u"rowid")
            columns << name;
    }
    store::dropTrigger(db, QStringLiteral("tr_dingdan_version"), QStringLiteral("dingdan"));
    // The old trigger is dropped first so a repeat call replaces it. The WHEN clause skips updates
    // that already change version, so such a write is not counted twice.
    store::createTrigger(db, QStringLiteral("tr_dingdan_version"),
                         QStringLiteral("UPDATE OF %1").arg(columns.join(QStringLiteral(", "))),
                         QStringLiteral("dingdan"), QStringLiteral("new.version = old.version"),
                         QStringLiteral("UPDATE dingdan SET version = old.version + 1 "
                                        "WHERE kehuid = new.kehuid;"));
}

QStringList cardsWithSeveralOpenOrders(const QSqlDatabase& db) {
    return sql::column(db, QStringLiteral("select member from dingdan where qjend=0 "
                                          "group by member having count(*) > 1 order by member"));
}

QStringList ensureOneOpenOrderPerCard(const QSqlDatabase& db) {
    // An existing index returns an empty list without checking for duplicates.
    if (sql::indexExists(db, QStringLiteral("ux_dingdan_open_card"))) return {};
    const QStringList cards = cardsWithSeveralOpenOrders(db);
    // With duplicates, no index is made and the cards are returned; a later call tries again.
    if (cards.isEmpty())
        sql::exec(db, QStringLiteral("CREATE UNIQUE INDEX ux_dingdan_open_card ON dingdan(member) "
                                     "WHERE qjend = 0"));
    return cards;
}

}  // namespace studio::orders
