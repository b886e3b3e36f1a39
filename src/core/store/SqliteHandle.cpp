/*
 * Gets the SQLite engine handle behind a Qt connection, or null unless the driver gives an open
 * sqlite3 handle.
 */
#include "core/store/SqliteHandle.h"

#include <QSqlDriver>
#include <QVariant>
#include <cstring>

namespace studio {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver()) return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || std::strcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

}  // namespace studio
