#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

namespace studio::schema {

enum class DatabaseFile { Main, Settings, Picture };

// The mark in each file's header (PRAGMA application_id) that says it is this
// program's main, settings or picture database.
quint32 applicationId(DatabaseFile file);
// What the file is called in messages ("主数据库", …).
QString fileKindName(DatabaseFile file);

// A column as the studio's data knows it. Types: autoinc, text (width 0 = long),
// int16, int32, double, bool, datetime, memo, blob.
struct Column {
    QString name;
    QString type;
    int width = 0;
    QString caption;  // shown in messages about this column; may be empty
};

struct Table {
    QString name;
    QList<Column> columns;
    const Column* column(const QString& name) const;
};

// Declares a table from lines "name type [caption]", e.g. "member text(50) 会员卡号".
Table declare(const QString& name, const QString& lines);
// CREATE TABLE statement; text widths are enforced by named checks
// ("w_<table>__<column>__<width>") so a too long text gets a clear message.
QString createSql(const Table& table);
// The same statement creating the table under another name, its checks still
// named after the table.
QString createSqlAs(const Table& table, const QString& createdName);
// Rebuilds an existing table as declared (a wider text, say: SQLite cannot alter a
// column's check): its rows, in order, go over to the new table; its indexes and
// triggers are made again as they were. Run inside a migration's transaction.
void rebuildTable(const QSqlDatabase& db, const Table& table);
// Declared SQL type of a column, as PRAGMA table_info reports it.
QString sqlType(const Column& column);

// One step of a database file's history. Steps are applied once, in list order,
// and recorded by id in the file's table schema_migrations.
struct Migration {
    QString id;
    DatabaseFile file;
    std::vector<Table> tables;                      // created, or completed with missing columns
    std::function<void(const QSqlDatabase&)> step;  // then run, may be empty
};

// Every migration of every file, in order. Areas add theirs at the end.
const std::vector<Migration>& migrations();
// Applies the pending migrations of one file; each in its own transaction.
// Throws DbError.
void migrate(const QSqlDatabase& db, DatabaseFile file);
// Ids applied to a database, in order.
QStringList appliedMigrations(const QSqlDatabase& db);
// Ids of every migration the program knows for one file.
QStringList knownMigrations(DatabaseFile file);

// Every table declared for a file, merged over all migrations.
const Table* findTable(const QString& table);
QString columnCaption(const QString& table, const QString& column);
int columnWidth(const QString& table, const QString& column);

// The migrations of each area, gathered by migrations() in this order. An area
// appends its new steps at the end of its own list and never edits a step that
// has shipped.
std::vector<Migration> coreMigrations();
std::vector<Migration> accessMigrations();
std::vector<Migration> catalogueMigrations();
std::vector<Migration> orderMigrations();
std::vector<Migration> stockMigrations();
std::vector<Migration> productionMigrations();
std::vector<Migration> financeMigrations();
std::vector<Migration> customerMigrations();
std::vector<Migration> sideServiceMigrations();
std::vector<Migration> staffMigrations();
std::vector<Migration> auditMigrations();

}  // namespace studio::schema
