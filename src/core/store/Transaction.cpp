#include "core/store/Transaction.h"

#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/SqliteHandle.h"

#include <sqlite3.h>
#include <QHash>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace studio {
namespace {

// Open scopes per server connection: the driver does not say whether a
// transaction is open, so the scopes count themselves.
QMutex g_depthLock;
QHash<QString, int> g_depth;

int changeDepth(const QString& connection, int by) {
    QMutexLocker lock(&g_depthLock);
    int& depth = g_depth[connection];
    const int before = depth;
    depth += by;
    if (depth <= 0) g_depth.remove(connection);
    return before;
}

}  // namespace

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
    if (store::isPostgresql(db_)) {
        if (!db_.isOpen())
            throw DbError(QStringLiteral("BEGIN"), QStringLiteral("connection is not open"));
        if (changeDepth(db_.connectionName(), 1) == 0) {
            try {
                run(QStringLiteral("BEGIN"));
            } catch (const DbError&) {
                changeDepth(db_.connectionName(), -1);
                throw;
            }
        } else {
            static std::atomic<int> counter{0};
            savepoint_ = QStringLiteral("sp%1").arg(++counter);
            try {
                run(QStringLiteral("SAVEPOINT ") + savepoint_);
            } catch (const DbError&) {
                changeDepth(db_.connectionName(), -1);
                throw;
            }
        }
        return;
    }
    sqlite3* handle = sqliteHandle(db_);
    if (!handle) throw DbError(QStringLiteral("BEGIN"), QStringLiteral("connection is not open"));
    if (sqlite3_get_autocommit(handle)) {
        // IMMEDIATE takes the write lock now, so a busy database fails here and not
        // half-way through the writes.
        run(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        static std::atomic<int> counter{0};
        savepoint_ = QStringLiteral("sp%1").arg(++counter);
        run(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
}

bool Transaction::isOpen(const QSqlDatabase& db) {
    if (store::isPostgresql(db)) {
        QMutexLocker lock(&g_depthLock);
        return g_depth.value(db.connectionName(), 0) > 0;
    }
    sqlite3* handle = sqliteHandle(db);
    return handle && !sqlite3_get_autocommit(handle);
}

Transaction::~Transaction() {
    if (done_) return;
    if (store::isPostgresql(db_)) changeDepth(db_.connectionName(), -1);
    try {
        if (isOuter()) {
            run(QStringLiteral("ROLLBACK"));
        } else {
            run(QStringLiteral("ROLLBACK TO ") + savepoint_);
            run(QStringLiteral("RELEASE ") + savepoint_);
        }
    } catch (const DbError&) {
        // A rollback that fails leaves SQLite's own rollback on close; nothing more
        // can be done from a destructor.
    }
}

void Transaction::commit() {
    if (done_) return;
    run(isOuter() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + savepoint_);
    done_ = true;
    if (store::isPostgresql(db_)) changeDepth(db_.connectionName(), -1);
}

void Transaction::run(const QString& statement) {
    QSqlQuery q(db_);
    if (!q.exec(statement)) throw DbError(statement, q.lastError().text());
}

}  // namespace studio
