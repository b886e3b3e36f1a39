/*
 * Declares tables as text lines, turns the declarations into SQLite DDL, and applies migrations
 * gathered from every area in a fixed order. migrate logs each applied migration id in
 * schema_migrations and runs each pending one for its file in a transaction of its own: its tables
 * first, then its step, then the log row. rebuildTable swaps a table for a fresh copy built from
 * its current declaration. findTable merges every declaration of a table across all migrations,
 * and the caption and width lookups read from that merge.
 */
#include "core/store/Schema.h"

#include "core/store/DbError.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace studio::schema {

quint32 applicationId(DatabaseFile file) {
    // "YLMD", "YLST", "YLPC": the header mark of each of the three files.
    switch (file) {
        case DatabaseFile::Main:
            return 0x594C4D44u;
        case DatabaseFile::Settings:
            return 0x594C5354u;
        case DatabaseFile::Picture:
            return 0x594C5043u;
    }
    // Reached only for a value outside the three enumerators; 0 is what checkDatabaseFile reads as
    // a file without a mark.
    return 0;
}

QString fileKindName(DatabaseFile file) {
    switch (file) {
        case DatabaseFile::Main:
            return QStringLiteral("主数据库");
        case DatabaseFile::Settings:
            return QStringLiteral("设置数据库");
        case DatabaseFile::Picture:
            return QStringLiteral("照片数据库");
    }
    return {};
}

// Exact, case-sensitive match on the name; null when there is none.
const Column* Table::column(const QString& wanted) const {
    for (const Column& c : columns)
        if (c.name == wanted) return &c;
    return nullptr;
}

// Each non-blank line is "name type[(width)] caption". Example: "code text(20) Customer code"
// gives name code, type text, width 20 and caption "Customer code"; without a width, the empty
// capture converts to 0.
Table declare(const QString& name, const QString& lines) {
    static const QRegularExpression line(
        QStringLiteral("^\\s*([A-Za-z0-9_]+)\\s+(autoinc|text|int16|int32|double|bool|datetime|"
                       "memo|blob)(?:\\((\\d+)\\))?\\s*(.*)$"));
    Table table{name, {}};
    for (const QString& raw : lines.split(u'\n', Qt::SkipEmptyParts)) {
        if (raw.trimmed().isEmpty()) continue;
        const auto m = line.match(raw);
        // A line that does not match stops debug builds and is skipped in others.
        Q_ASSERT_X(m.hasMatch(), "schema::declare", qPrintable(raw));
        if (!m.hasMatch()) continue;
        table.columns.append(
            {m.captured(1), m.captured(2), m.captured(3).toInt(), m.captured(4).trimmed()});
    }
    return table;
}

// SQLite picks affinity from these declared types: a type containing INT is integer, one
// containing TEXT is text, DOUBLE is real.
QString sqlType(const Column& c) {
    if (c.type == u"autoinc" || c.type == u"int32") return QStringLiteral("INTEGER");
    if (c.type == u"int16") return QStringLiteral("SMALLINT");
    if (c.type == u"text")
        return c.width > 0 ? QStringLiteral("TEXT(%1)").arg(c.width) : QStringLiteral("TEXT");
    if (c.type == u"memo") return QStringLiteral("MEMO TEXT");
    if (c.type == u"double") return QStringLiteral("DOUBLE");
    if (c.type == u"bool") return QStringLiteral("BOOLEAN");
    // TEXT in the declared type gives dates text affinity: stored as written.
    if (c.type == u"datetime") return QStringLiteral("DATETIME TEXT");
    return QStringLiteral("BLOB");
}

static QString columnSql(const QString& table, const Column& c) {
    QString sql = c.name + u' ' + sqlType(c);
    if (c.type == u"autoinc") {
        // INTEGER PRIMARY KEY makes the column the rowid, and AUTOINCREMENT keeps the key of a
        // deleted row from being handed out again.
        sql += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
    } else if (c.type == u"bool") {
        // The default lets ensureTable add a bool column to a table that already has rows, which
        // SQLite refuses for a NOT NULL column without one.
        sql += QStringLiteral(" NOT NULL DEFAULT 0");
    } else if (c.type == u"text" && c.width > 0) {
        // Example: table orders, column note, width 40 gives constraint w_orders__note__40 with
        // CHECK(length(note)<=40); length counts characters of text.
        sql += QStringLiteral(" CONSTRAINT w_%1__%2__%3 CHECK(length(%2)<=%3)")
                   .arg(table, c.name)
                   .arg(c.width);
    }
    return sql;
}

QString createSql(const Table& table) {
    return createSqlAs(table, table.name);
}

// Constraint names use table.name even when the table is created under another name, so a rebuilt
// table has the same names after its rename.
QString createSqlAs(const Table& table, const QString& createdName) {
    QStringList parts;
    for (const Column& c : table.columns) parts << columnSql(table.name, c);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(createdName, parts.join(QStringLiteral(", ")));
}

void rebuildTable(const QSqlDatabase& db, const Table& table) {
    // Read first, because dropping the table also drops its indexes and triggers. Automatic
    // indexes have no sql and are not kept. Indexes sort before triggers.
    const QStringList kept = sql::column(
        db,
        QStringLiteral("select sql from sqlite_master where tbl_name = :t and type in ('index', "
                       "'trigger') and sql is not null order by type, name"),
        {{QStringLiteral(":t"), table.name}});
    const QString building = table.name + QStringLiteral("__rebuilt");
    sql::exec(db, createSqlAs(table, building));
    QStringList names;
    for (const Column& c : table.columns) names << c.name;
    const QString list = names.join(QStringLiteral(", "));
    // Each declared column must already exist in the old table; columns the declaration lacks are
    // not copied. The rowid order keeps rows and keys in their order.
    sql::exec(db, QStringLiteral("insert into %1 (%2) select %2 from %3 order by rowid")
                      .arg(building, list, table.name));
    sql::exec(db, QStringLiteral("DROP TABLE %1").arg(table.name));
    // Other tables' triggers may name this table; with the legacy rename they are
    // neither checked nor rewritten while it is briefly missing.
    sql::exec(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
    sql::exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(building, table.name));
    // Turned off again at once, so later renames check and rewrite references as usual.
    sql::exec(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const QString& statement : kept) sql::exec(db, statement);
}

const std::vector<Migration>& migrations() {
    // Built on first use, in this area order, which is the order migrate applies them within a
    // file.
    static const std::vector<Migration> all = [] {
        std::vector<Migration> list;
        for (auto* area :
             {coreMigrations, accessMigrations, catalogueMigrations, orderMigrations,
              stockMigrations, productionMigrations, financeMigrations, customerMigrations,
              sideServiceMigrations, staffMigrations, auditMigrations})
            for (auto&& m : area()) list.push_back(std::move(m));
        return list;
    }();
    return all;
}

static void ensureTable(const QSqlDatabase& db, const Table& table) {
    // An empty record means there is no such table yet.
    const QSqlRecord existing = db.record(table.name);
    if (existing.isEmpty()) {
        sql::exec(db, createSql(table));
        return;
    }
    // Columns already present are left as they are, so a new width or constraint on an old column
    // does not reach the file here.
    for (const Column& c : table.columns) {
        if (existing.contains(c.name)) continue;
        // SQLite cannot add a key column later; areas never do.
        sql::exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                          .arg(table.name, columnSql(table.name, c)));
    }
}

QStringList appliedMigrations(const QSqlDatabase& db) {
    // A file without the log has had no migrations applied.
    if (db.record(QStringLiteral("schema_migrations")).isEmpty()) return {};
    return sql::column(db, QStringLiteral("select id from schema_migrations order by seq"));
}

QStringList knownMigrations(DatabaseFile file) {
    QStringList ids;
    for (const Migration& m : migrations())
        if (m.file == file) ids << m.id;
    return ids;
}

void migrate(const QSqlDatabase& db, DatabaseFile file) {
    // Made first so that appliedMigrations and the inserts below find their table in a new file.
    sql::exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations ("
                                 "seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, "
                                 "applied DATETIME TEXT)"));
    // Read once; migrations then run in list order, skipping those of other files and those
    // already logged.
    const QStringList done = appliedMigrations(db);
    for (const Migration& m : migrations()) {
        if (m.file != file || done.contains(m.id)) continue;
        // The tables, the step and the log row all run inside one Transaction that is committed
        // only after all three; the log row is written last.
        Transaction tx(db);
        for (const Table& t : m.tables) ensureTable(db, t);
        if (m.step) m.step(db);
        sql::exec(db,
                  QStringLiteral("insert into schema_migrations (id, applied) values (:id, :at)"),
                  {{QStringLiteral(":id"), m.id},
                   {QStringLiteral(":at"),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        tx.commit();
    }
}

const Table* findTable(const QString& table) {
    // Built once from all migrations of all files, keyed by table name; the returned pointers stay
    // valid for the whole run, as the hash does not change after it is built.
    static const QHash<QString, Table> merged = [] {
        QHash<QString, Table> map;
        for (const Migration& m : migrations()) {
            for (const Table& t : m.tables) {
                Table& into = map[t.name];
                into.name = t.name;
                // A later declaration of a column (a widening) replaces the earlier one.
                for (const Column& c : t.columns) {
                    auto it =
                        std::find_if(into.columns.begin(), into.columns.end(),
                                     [&c](const Column& known) { return known.name == c.name; });
                    // Example: name text(20) and a later name text(40) give one column of width
                    // 40, in the place of the first declaration.
                    if (it == into.columns.end())
                        into.columns.append(c);
                    else
                        *it = c;
                }
            }
        }
        return map;
    }();
    const auto it = merged.constFind(table);
    return it == merged.constEnd() ? nullptr : &it.value();
}

QString columnCaption(const QString& table, const QString& column) {
    const Table* t = findTable(table);
    const Column* c = t ? t->column(column) : nullptr;
    // Falls back to the column's own name when the table, the column or its caption is unknown.
    return c && !c->caption.isEmpty() ? c->caption : column;
}

int columnWidth(const QString& table, const QString& column) {
    const Table* t = findTable(table);
    const Column* c = t ? t->column(column) : nullptr;
    // 0 when the table or column is unknown or the column has no width.
    return c ? c->width : 0;
}

}  // namespace studio::schema
