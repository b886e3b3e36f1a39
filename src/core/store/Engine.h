#pragma once

#include "core/common/Status.h"
#include "core/store/Schema.h"

#include <QSqlDatabase>
#include <QString>

namespace studio::store {

// Which engine holds a data folder's three databases. SQLite keeps them as files in
// the folder (one seat); PostgreSQL keeps them as three schemas of one database on
// a server that several seats share. The choice lives in the folder's yinglou.ini.
enum class Engine { Sqlite, Postgresql };

// Where the server is. The password is never kept here: libpq reads it from the
// user's password file (~/.pgpass, PGPASSFILE) or PGPASSWORD.
struct ServerSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString database;
    QString user;
};

struct EngineChoice {
    Engine engine = Engine::Sqlite;
    ServerSettings server;
};

// The choice written in a data folder's yinglou.ini ([store] engine, [postgresql]
// host, port, database, user); SQLite when the file says nothing.
EngineChoice engineOf(const QString& folderPath);
// Success when the folder's data is in its own database files; on a server, the
// refusal the file tools (backup, restore, compacting, clearing) give: copies of
// the folder's files would not hold the studio's data.
Status databaseFilesHere(const QString& folderPath);
void writeEngine(const QString& folderPath, const EngineChoice& choice);
// Parses "postgresql" / "sqlite" as given on the command line.
bool parseEngineName(const QString& name, Engine* engine);

// The engine behind an open connection.
bool isPostgresql(const QSqlDatabase& db);
// The schema that holds one logical database on the server.
QString schemaName(schema::DatabaseFile file);
// The schema of the program's SQL helper functions on the server.
QString functionSchema();

// Opens a named connection to one logical database on the server: the schema made
// when create is true (refused when it already holds a studio), the helper
// functions present, pending migrations applied.
Status openServerDatabase(const QString& connectionName, const ServerSettings& server,
                          schema::DatabaseFile file, bool create);
// A plain connection to the server (no schema), for creating and dropping
// databases and for checks; the caller removes it.
QSqlDatabase serverConnection(const QString& connectionName, const ServerSettings& server,
                              const QString& database);

// Drops the three schemas of a studio (a setup that failed half-way, a test's
// studio); the functions stay for other studios of the database.
void dropServerSchemas(const ServerSettings& server);

// Creates or replaces the helper functions (cents, money, days_between,
// months_between, today, is_integer) in functionSchema(). Throws DbError.
void createServerFunctions(const QSqlDatabase& db);

// The server expression of a text with its ASCII letters in lower case, as the
// program's like compares them.
QString asciiFolded(const QString& operand);
// The version of the helper functions this program makes; a server holding older
// ones gets them made again.
int serverFunctionsVersion();

// Dialect seam: statements whose form differs between the engines.
//
// A row trigger running body (one or more statements, each ending in ";", written
// with new./old.) after event ("INSERT", "DELETE", "UPDATE", "UPDATE OF a, b") on
// table when the condition holds (empty: always).
void createTrigger(const QSqlDatabase& db, const QString& name, const QString& event,
                   const QString& table, const QString& condition, const QString& body);
void dropTrigger(const QSqlDatabase& db, const QString& name, const QString& table);
// " for update" where the engine locks rows read inside a transaction (the server);
// SQLite's write transaction already holds the whole database.
QString lockForUpdate(const QSqlDatabase& db);
// A table read through one of its indexes: SQLite is told which ("indexed by"), the
// server's planner picks its own.
QString throughIndex(const QSqlDatabase& db, const QString& table, const QString& index);
// The largest key the table's counter has handed out (keys are never reused, so
// this may be above the largest key still stored); invalid when none yet.
QVariant lastIssuedKey(const QSqlDatabase& db, const QString& table);
// The ordinary tables of a connection's logical database, by name (no full-text
// index tables, no engine's own).
QStringList tableNames(const QSqlDatabase& db);

}  // namespace studio::store
