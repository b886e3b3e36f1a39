#pragma once

#include <QSqlDatabase>

struct sqlite3;

namespace studio {

// The engine handle behind a Qt connection (null when it is not an open SQLite
// connection).
sqlite3* sqliteHandle(const QSqlDatabase& db);

}  // namespace studio
