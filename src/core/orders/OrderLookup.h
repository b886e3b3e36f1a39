#pragma once

#include "core/orders/OrderRows.h"
#include "core/orders/Schedule.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::orders {

// The stage windows find their order by card number among orders not yet picked up.
struct CardLookup {
    enum Outcome { None, One, Many };
    Outcome outcome = None;
    qint64 kehuid = 0;
};
CardLookup findOpenOrderByCard(const QSqlDatabase& db, const QString& card);
// The card number of an order, open or finished; nullopt when there is no such order.
std::optional<QString> cardOfOrder(const QSqlDatabase& db, qint64 kehuid);

// The search panel of the stage windows. Name searches match the typed text
// anywhere in the name, literally (quotes, % and _ included).
enum class SearchBy { BrideName, GroomName, BrideMobile, GroomMobile };
QList<OrderRow> searchOrders(const QSqlDatabase& db, SearchBy by, const QString& text);
// Open orders whose agreed date of a stage lies in a period (both days included).
QList<OrderRow> openOrdersDueBetween(const QSqlDatabase& db, DueStage stage, const QDate& from,
                                     const QDate& to);
// Orders that have chosen their photos and are not yet picked up, newest first.
QList<OrderRow> selectedNotPickedUp(const QSqlDatabase& db);

}  // namespace studio::orders
