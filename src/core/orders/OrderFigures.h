#pragma once

#include "core/common/Money.h"

#include <QSqlDatabase>

namespace studio::orders {

// The money figures of a stored order: receivable = package price − discount −
// selection discount + added goods − replaced goods; received = deposit + the
// three stage amounts + all supplementary payments; arrears = the difference.
// Amounts that are not numbers count nothing.
struct StoredFigures {
    Money receivable;
    Money received;
    Money supplementary;  // Σ bukuan of the order
    Money arrears() const { return receivable - received; }
};

StoredFigures storedFigures(const QSqlDatabase& db, qint64 kehuid);
// Stores the arrears text of the stored figures into the order; returns it.
QString storeArrears(const QSqlDatabase& db, qint64 kehuid);

}  // namespace studio::orders
