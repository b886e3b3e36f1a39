/*
 * Looks up orders in dingdan: the open (not yet picked up) order of a card, the card of an order,
 * and lists of order rows by name or mobile search, by a stage date within a day range among open
 * orders, or selected but not picked up. Every list runs through ordersWhere with the shared row
 * columns, newest first.
 */
#include "core/orders/OrderLookup.h"

#include "core/common/Dates.h"
#include "core/store/Sql.h"

namespace studio::orders {

CardLookup findOpenOrderByCard(const QSqlDatabase& db, const QString& card) {
    // Two rows are enough to tell none, one or many apart; the number kept is the oldest open
    // order, since the rows are in ascending order.
    QSqlQuery q = sql::exec(
        db,
        QStringLiteral(
            "select kehuid from dingdan where member=:mb and qjend=0 order by kehuid limit 2"),
        {{QStringLiteral(":mb"), card}});
    CardLookup r;
    // With no open order, the default CardLookup is returned.
    if (!q.next()) return r;
    r.kehuid = q.value(0).toLongLong();
    r.outcome = q.next() ? CardLookup::Many : CardLookup::One;
    return r;
}

std::optional<QString> cardOfOrder(const QSqlDatabase& db, qint64 kehuid) {
    QSqlQuery q = sql::exec(db, QStringLiteral("select member from dingdan where kehuid=:k"),
                            {{QStringLiteral(":k"), kehuid}});
    // nullopt means no such order; a stored null card reads as "".
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

namespace {

// The order rows of a condition on dingdan, newest first.
QList<OrderRow> ordersWhere(const QSqlDatabase& db, const QString& condition,
                            const sql::Binds& binds = {}) {
    // The condition is spliced into the SQL text, so callers pass fixed text and bind any user
    // input.
    QSqlQuery q = sql::exec(db,
                            QStringLiteral("select %1 from dingdan where %2 order by kehuid desc")
                                .arg(orderRowColumns(), condition),
                            binds);
    return readOrderRows(q);
}

}  // namespace

QList<OrderRow> searchOrders(const QSqlDatabase& db, SearchBy by, const QString& text) {
    switch (by) {
        case SearchBy::BrideName:
            // Name searches match the text anywhere in the name; mobile searches need the whole
            // number.
            return ordersWhere(db, QStringLiteral("namev like :p escape '\\'"),
                               {{QStringLiteral(":p"), sql::likeContains(text)}});
        case SearchBy::GroomName:
            return ordersWhere(db, QStringLiteral("name like :p escape '\\'"),
                               {{QStringLiteral(":p"), sql::likeContains(text)}});
        case SearchBy::BrideMobile:
            return ordersWhere(db, QStringLiteral("vpostb=:a"), {{QStringLiteral(":a"), text}});
        case SearchBy::GroomMobile:
            return ordersWhere(db, QStringLiteral("npostb=:a"), {{QStringLiteral(":a"), text}});
    }
    return {};
}

QList<OrderRow> openOrdersDueBetween(const QSqlDatabase& db, DueStage stage, const QDate& from,
                                     const QDate& to) {
    // Any stage other than Shooting or Selection uses the pickup date.
    const QString column = stage == DueStage::Shooting    ? QStringLiteral("paizhaodate")
                           : stage == DueStage::Selection ? QStringLiteral("xunpiandate")
                                                          : QStringLiteral("qujiandate");
    // The range runs from the start of from up to, but not including, the day after to, so entries
    // at any time on the last day count; when from equals to, exactly one day is covered.
    return ordersWhere(db, QStringLiteral("%1 >= :a and %1 < :b and qjend=0").arg(column),
                       {{QStringLiteral(":a"), dates::toText(from)},
                        {QStringLiteral(":b"), dates::toText(to.addDays(1))}});
}

QList<OrderRow> selectedNotPickedUp(const QSqlDatabase& db) {
    return ordersWhere(db, QStringLiteral("xpend=1 and qjend=0"));
}

}  // namespace studio::orders
