#pragma once

#include "core/common/Status.h"
#include "core/store/DataFolder.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace studio::maintenance {

// The tables a full clear empties, taken from the files themselves: every table of
// the main and picture databases except the basic settings (catalogue, packages,
// staff, operators and rights, studio settings), the survey counters (reset, not
// emptied) and the engine's own bookkeeping. Tables that later areas add are
// cleared without being listed here. An audit trail is emptied only when asked.
struct ClearPlan {
    QStringList mainTables;
    QStringList pictureTables;
};
ClearPlan clearPlan(const QSqlDatabase& main, const QSqlDatabase& picture, bool withAuditTrail);

// Survey counters a clear sets to "0" on every row, keeping the rows.
struct Counter {
    QString table;
    QString column;
};
const QList<Counter>& surveyCounters();

// Tables whose rows belong to the rows of table (an order's payments, lines, staff,
// flow …): every other table of the main database with an order-number column when
// table is dingdan; none for the others.
QStringList dependantsOf(const QSqlDatabase& db, const QString& table);

// Empties one table (with its dependants, see dependantsOf) in one transaction, and
// for orders their photo folders. The message on failure says nothing was changed.
Status clearTable(const QSqlDatabase& db, const DataFolder& folder, const QString& table);
// Sets a counter column to "0" on every row; a table the studio does not have yet
// has nothing to reset.
Status resetCounter(const QSqlDatabase& db, const Counter& counter);

struct ClearAllOptions {
    bool withAuditTrail = false;
    bool backupFirst = true;
};
struct ClearAllResult {
    Status status = Status::success();
    QString backupFolder;
};

// Empties every table of the plan and resets the survey counters in one
// transaction across the main and picture databases, after a backup; then removes
// the photo folders of the cleared orders. Any failure leaves every table as it was.
// Opens connections of its own, so it may run on a worker thread; progress gets
// (done, total) steps.
ClearAllResult clearAll(const DataFolder& folder, const ClearAllOptions& options = {},
                        const std::function<void(int, int)>& progress = {});

QString clearedMessage();
QString clearFailedMessage();

}  // namespace studio::maintenance
