/*
 * Keeps the choice between local SQLite files and a PostgreSQL server in the data folder's
 * yinglou.ini, and opens server connections. Opening a server database takes an advisory lock and
 * checks whether the file's schema exists. When needed, it creates the schema and the helper
 * functions, then sets the search path and time zone and migrates. The trigger, locking, index and
 * key helpers choose their SQL by the connection's driver, so shared code can be written once. For
 * the server, SQLite trigger bodies are rewritten into plpgsql functions.
 */
#include "core/store/Engine.h"

#include "core/store/DbError.h"
#include "core/store/Sql.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>

namespace studio::store {
namespace {

QString iniPath(const QString& folderPath) {
    return QDir(folderPath).filePath(QStringLiteral("yinglou.ini"));
}

// One session lock id for every program opening the same database: migrations and
// the helper functions are written by one seat at a time.
constexpr qint64 kSetupLock = 0x594C5354;

}  // namespace

// Anything other than "postgresql" in store/engine, in any letter case, gives the
// default-constructed choice; a missing key or file does the same. Host and port keep their
// defaults when the ini lacks them.
EngineChoice engineOf(const QString& folderPath) {
    EngineChoice choice;
    const QSettings ini(iniPath(folderPath), QSettings::IniFormat);
    if (ini.value(QStringLiteral("store/engine"))
            .toString()
            .compare(QLatin1String("postgresql"), Qt::CaseInsensitive) != 0)
        return choice;
    choice.engine = Engine::Postgresql;
    choice.server.host =
        ini.value(QStringLiteral("postgresql/host"), choice.server.host).toString();
    choice.server.port = ini.value(QStringLiteral("postgresql/port"), choice.server.port).toInt();
    choice.server.database = ini.value(QStringLiteral("postgresql/database")).toString();
    choice.server.user = ini.value(QStringLiteral("postgresql/user")).toString();
    return choice;
}

// Succeeds for a folder with local database files. For a server folder it fails with a message
// naming the host, port and database, so file backup, restore, compaction and clearing are
// refused.
Status databaseFilesHere(const QString& folderPath) {
    const EngineChoice choice = engineOf(folderPath);
    if (choice.engine != Engine::Postgresql) return Status::success();
    return Status::failure(
        QStringLiteral("这个影楼的数据保存在 PostgreSQL 服务器上（%1:%2，数据库 %3），不在本机的"
                       "数据库文件里：备份、恢复、压缩和清除数据请在服务器上进行（例如用 "
                       "pg_dump 备份、pg_restore 恢复）。")
            .arg(choice.server.host)
            .arg(choice.server.port)
            .arg(choice.server.database));
}

// Choosing SQLite also removes the whole postgresql section, so no stale server address is left
// behind.
void writeEngine(const QString& folderPath, const EngineChoice& choice) {
    QSettings ini(iniPath(folderPath), QSettings::IniFormat);
    if (choice.engine == Engine::Sqlite) {
        ini.setValue(QStringLiteral("store/engine"), QStringLiteral("sqlite"));
        ini.remove(QStringLiteral("postgresql"));
        return;
    }
    ini.setValue(QStringLiteral("store/engine"), QStringLiteral("postgresql"));
    ini.setValue(QStringLiteral("postgresql/host"), choice.server.host);
    ini.setValue(QStringLiteral("postgresql/port"), choice.server.port);
    ini.setValue(QStringLiteral("postgresql/database"), choice.server.database);
    ini.setValue(QStringLiteral("postgresql/user"), choice.server.user);
}

// On an unknown name, returns false and leaves *engine untouched.
bool parseEngineName(const QString& name, Engine* engine) {
    if (name.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0) {
        *engine = Engine::Postgresql;
        return true;
    }
    if (name.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) == 0) {
        *engine = Engine::Sqlite;
        return true;
    }
    return false;
}

bool isPostgresql(const QSqlDatabase& db) {
    return db.driverName() == u"QPSQL";
}

// Each database file gets its own schema inside the one server database, so the three live side by
// side.
QString schemaName(schema::DatabaseFile file) {
    switch (file) {
        case schema::DatabaseFile::Main:
            return QStringLiteral("studio_main");
        case schema::DatabaseFile::Settings:
            return QStringLiteral("studio_settings");
        case schema::DatabaseFile::Picture:
            return QStringLiteral("studio_picture");
    }
    return {};
}

QString functionSchema() {
    return QStringLiteral("studio_functions");
}

// Only registers and configures the connection; the caller opens it.
QSqlDatabase serverConnection(const QString& name, const ServerSettings& server,
                              const QString& database) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setDatabaseName(database);
    db.setUserName(server.user);
    // The server's notices (a schema that was not there to drop) are no news here.
    db.setConnectOptions(QStringLiteral("options='-c client_min_messages=warning'"));
    return db;
}

// Creating fails when the file's schema_migrations table already exists, and opening fails when it
// is absent. Otherwise the schema is prepared and migrated. On success the connection stays open
// and registered under name.
Status openServerDatabase(const QString& name, const ServerSettings& server,
                          schema::DatabaseFile file, bool create) {
    const QString schema = schemaName(file);
    QString failure;
    {
        QSqlDatabase db = serverConnection(name, server, server.database);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            try {
                // Held through the check, creation and migration, so only one seat at a time runs
                // them. A session advisory lock also ends when its connection closes.
                sql::exec(db, QStringLiteral("select pg_advisory_lock(:k)"),
                          {{QStringLiteral(":k"), kSetupLock}});
                const bool exists =
                    sql::scalar(
                        db,
                        QStringLiteral("select count(*) from pg_tables where "
                                       "schemaname = :s and tablename = 'schema_migrations'"),
                        {{QStringLiteral(":s"), schema}})
                        .toInt() > 0;
                if (create && exists) {
                    failure = QStringLiteral("数据库 %1 里已经有 %2，不能重新创建。")
                                  .arg(server.database, schema);
                } else if (!create && !exists) {
                    failure = QStringLiteral("数据库 %1 里没有 %2。").arg(server.database, schema);
                } else {
                    sql::exec(db, QStringLiteral("create schema if not exists ") + schema);
                    const QString functions =
                        sql::scalar(db,
                                    QStringLiteral("select obj_description(oid, 'pg_namespace') "
                                                   "from pg_namespace where nspname = :s"),
                                    {{QStringLiteral(":s"), functionSchema()}})
                            .toString();
                    // Made again when older; a newer program's are left as they are.
                    if (functions.section(u' ', 2).toInt() < serverFunctionsVersion())
                        createServerFunctions(db);
                    // The program's functions come before the built-in ones: the
                    // server has a money() of its own.
                    sql::exec(db, QStringLiteral("set search_path to %1, %2, pg_catalog")
                                      .arg(schema, functionSchema()));
                    // today() is the local date of this seat, as on SQLite.
                    sql::exec(
                        db, QStringLiteral("select set_config('TimeZone', :z, false)"),
                        {{QStringLiteral(":z"), QString::fromUtf8(QTimeZone::systemTimeZoneId())}});
                    schema::migrate(db, file);
                }
                sql::exec(db, QStringLiteral("select pg_advisory_unlock(:k)"),
                          {{QStringLiteral(":k"), kSetupLock}});
            } catch (const DbError& e) {
                failure = e.driverText();
            }
        }
        if (failure.isEmpty()) return Status::success();
        // On failure the connection is closed and its handle leaves scope before removeDatabase is
        // called, since the connection must have no live handles when it is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return Status::failure(QStringLiteral("无法打开数据库 %1（%2:%3）：%4")
                               .arg(server.database, server.host)
                               .arg(server.port)
                               .arg(failure));
}

// Nothing is reported. A connection that fails to open drops nothing, and each drop runs whatever
// the one before it did.
void dropServerSchemas(const ServerSettings& server) {
    const QString name = QStringLiteral("drop-schemas");
    {
        QSqlDatabase db = serverConnection(name, server, server.database);
        if (db.open()) {
            for (const auto file : {schema::DatabaseFile::Main, schema::DatabaseFile::Settings,
                                    schema::DatabaseFile::Picture}) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("drop schema if exists %1 cascade").arg(schemaName(file)));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// On SQLite, the body and the optional WHEN condition go straight into one trigger. On the server,
// the body becomes a plpgsql function named <name>_fn, and a row trigger runs that function.
void createTrigger(const QSqlDatabase& db, const QString& name, const QString& event,
                   const QString& table, const QString& condition, const QString& body) {
    if (!isPostgresql(db)) {
        sql::exec(
            db,
            QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 %4 BEGIN %5 END")
                .arg(name, event, table,
                     condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition, body));
        return;
    }
    // The server runs a trigger through a function; "IS NOT" between values is
    // "IS DISTINCT FROM" there.
    QString pgBody = body;
    pgBody.replace(QStringLiteral(" IS NOT new."), QStringLiteral(" IS DISTINCT FROM new."));
    // "insert or ignore" is an insert that does nothing on a conflict there.
    static const QRegularExpression ignore(QStringLiteral("insert or ignore into ([^;]*);"),
                                           QRegularExpression::CaseInsensitiveOption);
    // For example, "insert or ignore into t(a) values (new.a);" becomes "insert into t(a) values
    // (new.a) on conflict do nothing;".
    pgBody.replace(ignore, QStringLiteral("insert into \\1 on conflict do nothing;"));
    // SQLite casts a text to its leading whole number (0 when there is none); the
    // server refuses such a text, so the leading digits are taken as SQLite does.
    static const QRegularExpression toInteger(
        QStringLiteral("cast\\(((?:new|old)\\.[A-Za-z0-9_]+) as integer\\)"),
        QRegularExpression::CaseInsensitiveOption);
    // For example, cast(new.no as integer) becomes the leading digits of new.no as a bigint:
    // "12ab" gives 12, while "ab" gives a null substring and so 0.
    pgBody.replace(toInteger,
                   QStringLiteral("coalesce(substring(\\1 from '^\\s*([+-]?[0-9]+)')::bigint, 0)"));
    QString pgCondition = condition;
    pgCondition.replace(QStringLiteral(" IS NOT new."), QStringLiteral(" IS DISTINCT FROM new."));
    // An empty body leaves a function that only returns NULL, a value an AFTER trigger ignores.
    sql::exec(db, QStringLiteral("CREATE OR REPLACE FUNCTION %1_fn() RETURNS trigger LANGUAGE "
                                 "plpgsql AS $body$ BEGIN %2 RETURN NULL; END $body$")
                      .arg(name, body.isEmpty() ? QString() : pgBody));
    sql::exec(db, QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 FOR EACH ROW %4 EXECUTE "
                                 "FUNCTION %1_fn()")
                      .arg(name, event, table,
                           pgCondition.isEmpty() ? QString()
                                                 : QStringLiteral("WHEN (%1)").arg(pgCondition)));
}

// On the server, the function made by createTrigger is dropped together with the trigger, so the
// pair can be created again.
void dropTrigger(const QSqlDatabase& db, const QString& name, const QString& table) {
    if (!isPostgresql(db)) {
        sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
        return;
    }
    sql::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table));
    sql::exec(db, QStringLiteral("DROP FUNCTION IF EXISTS %1_fn()").arg(name));
}

// Appended to a select: on the server the rows read are locked, while SQLite gets nothing added.
QString lockForUpdate(const QSqlDatabase& db) {
    return isPostgresql(db) ? QStringLiteral(" for update") : QString();
}

// SQLite is told which index to use; the server plans on its own and gets the bare table name.
QString throughIndex(const QSqlDatabase& db, const QString& table, const QString& index) {
    return isPostgresql(db) ? table : QStringLiteral("%1 indexed by %2").arg(table, index);
}

// Returns the last key issued by a table's autoincrement column. On SQLite it comes from
// sqlite_sequence; on the server it comes from the serial sequence of the schema's autoinc column.
// A table missing from the schema, a table without such a column, or a sequence never used gives a
// null QVariant.
QVariant lastIssuedKey(const QSqlDatabase& db, const QString& table) {
    if (!isPostgresql(db))
        return sql::scalar(db, QStringLiteral("select seq from sqlite_sequence where name=:t"),
                           {{QStringLiteral(":t"), table}});
    QString key;
    if (const schema::Table* t = schema::findTable(table))
        for (const schema::Column& c : t->columns)
            if (c.type == u"autoinc") key = c.name;
    if (key.isEmpty()) return {};
    const QVariant v =
        sql::scalar(db,
                    QStringLiteral("select pg_sequence_last_value(pg_get_serial_sequence(:t, "
                                   ":c)::regclass)"),
                    {{QStringLiteral(":t"), table}, {QStringLiteral(":c"), key}});
    return v.isNull() ? QVariant() : v;
}

// Both lists are sorted by name. They hold only the current schema's tables on the server, or
// those of main on SQLite.
QStringList tableNames(const QSqlDatabase& db) {
    if (isPostgresql(db))
        return sql::column(db, QStringLiteral("select tablename from pg_tables where schemaname = "
                                              "current_schema() order by tablename"));
    // Ordinary tables only: a full-text index's virtual table and the shadow tables
    // behind it follow their table through triggers.
    return sql::column(db,
                       QStringLiteral("select name from pragma_table_list where schema = 'main' "
                                      "and type = 'table' and name not like 'sqlite\\_%' "
                                      "escape '\\' order by name"));
}

}  // namespace studio::store
