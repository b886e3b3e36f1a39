#pragma once

#include "core/common/Status.h"
#include "core/stock/Stock.h"

#include <QSqlDatabase>
#include <QString>

namespace studio::stock {

// "保 存" of the stock-in window: adds a whole quantity to the received quantity
// (sl) of a physical goods item; a negative quantity corrects it downwards. Refuses
// (storing nothing) when no goods item is chosen, the item is not physical goods,
// or the quantity is empty or not a whole number. One transaction. Throws DbError.
struct StockInResult {
    Status status = Status::success();
    GoodsStock goods;  // the item with its new stock figure
};
StockInResult takeIntoStock(const QSqlDatabase& db, const QString& spid, const QString& quantity);

// "保 存" of the alert settings: the low-stock threshold, a whole number of at
// least 0. Throws DbError.
Status setLowStockThreshold(const QSqlDatabase& db, const QString& threshold);

// The refusals, as the windows show them.
QString noGoodsChosenMessage();
QString quantityNotWholeMessage();
QString thresholdNotWholeMessage();

}  // namespace studio::stock
