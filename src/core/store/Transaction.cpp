#include "core/store/Transaction.h"

#include "core/store/DbError.h"
#include "core/store/SqliteHandle.h"

#include <sqlite3.h>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace studio {

Transaction::Transaction(QSqlDatabase db) : db_(std::move(db)) {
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

Transaction::~Transaction() {
    if (done_) return;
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
}

void Transaction::run(const QString& statement) {
    QSqlQuery q(db_);
    if (!q.exec(statement)) throw DbError(statement, q.lastError().text());
}

}  // namespace studio
