#pragma once

#include "core/common/Money.h"
#include "core/customers/OrderFields.h"
#include "core/orders/OrderRows.h"
#include "core/store/Sql.h"
#include "core/store/TextSearch.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace studio::customers {

// Which orders a customer search finds: a condition on dingdan with its values
// bound. Made only by the search functions below; typed text never becomes
// statement text. A default query finds nothing.
struct OrderQuery {
    QString condition = QStringLiteral("1 = 0");
    sql::Binds binds;
    // The condition reads no column but the number: listed in number order, the
    // keys come from the narrow number index instead of the order rows.
    bool numberOnly = false;
    // A contains-search instead: its condition depends on the engine's text index
    // and is written when the query runs.
    std::optional<store::ContainsSearch> contains;
};

// The trigram index of the texts the contains-searches read.
const store::TrigramIndex& orderTextIndex();

// The text searches of the customer query and the customer status windows.
enum class TextField { GroomName, BrideName, OrderNumber, ManualNumber, Card };
enum class Match { Exact, Contains };
// Contains matches the typed text anywhere in the column, literally (% _ \ and
// quotes are plain characters); an empty text finds every order whose column holds
// a value. An exact order number that is not wholly digits finds nothing.
// Surrounding spaces of the typed text are dropped.
OrderQuery textSearch(TextField field, Match match, const QString& typed);
// The orders of one mobile number, bride's or groom's.
enum class Mobile { Bride, Groom };
OrderQuery mobileSearch(Mobile whose, const QString& typed);

// The stage searches, each over a period whose both days count.
enum class Stage {
    Booked,       // booked in the period
    Shot,         // service staff recorded with a shooting date in the period
    Selected,     // selection paid, dated in the period
    PickedUp,     // picked up, pickup date in the period
    NotShot,      // no service staff yet, agreed shooting date in the period
    NotSelected,  // selection not paid, agreed selection date in the period
    NotPickedUp,  // not picked up, agreed pickup date in the period
};
OrderQuery stageSearch(Stage stage, const QDate& from, const QDate& to);
// Orders of a package booked in the period.
OrderQuery packageSearch(const QString& taoxiid, const QDate& from, const QDate& to);
// Orders booked in the period whose arrears, read as an amount, are not zero
// ("0", "0.0" and "-0.00" are settled; text that is no amount counts 0).
OrderQuery arrearsSearch(const QDate& from, const QDate& to);
// The arrears of every order booked in the period, summed as amounts: the sum of
// the rows arrearsSearch lists.
Money arrearsTotal(const QSqlDatabase& db, const QDate& from, const QDate& to);
OrderQuery allOrders();

// How a result is ordered: by a field, then by order number; no field orders by
// order number alone.
struct OrderSort {
    std::optional<OrderField> field;
    bool descending = false;
};

// The order numbers a query finds, in order. Throws DbError.
std::vector<qint64> orderKeys(const QSqlDatabase& db, const OrderQuery& query,
                              const OrderSort& sort = {});
// The orders of these numbers, in the order given (a number no longer there is
// left out). Throws DbError.
QList<orders::OrderRow> ordersOfKeys(const QSqlDatabase& db, std::span<const qint64> keys);
// The orders a query finds, in order; for short lists. Throws DbError.
QList<orders::OrderRow> findOrders(const QSqlDatabase& db, const OrderQuery& query);

}  // namespace studio::customers
