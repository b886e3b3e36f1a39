#pragma once

#include "core/orders/GoodsLines.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace studio::production {

// "保存商品" of the selection window: the order's lines rewritten with their
// post-production state, the first clerk (fuzeren) when the operator changed it,
// and the arrears of the stored order, in one transaction. No other column of the
// order is written, so the payment windows' figures stay as they stored them.
// Returns the arrears text. Throws DbError; nothing changes on failure.
QString saveSelectionGoods(const QSqlDatabase& db, const orders::GoodsLines& lines, qint64 kehuid,
                           const QString& member, const std::optional<QString>& fuzeren);

}  // namespace studio::production
