#include "core/store/TextSearch.h"

#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/Transaction.h"

namespace studio::store {
namespace {

const QString kLike = QStringLiteral(" like :p escape '\\'");

// Characters as a trigram index counts them: one outside the basic plane is one.
qsizetype characterCount(const QString& text) {
    qsizetype n = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate()) ++n;
    return n;
}

void createFullTextTable(const QSqlDatabase& db, const TrigramIndex& index) {
    const QString columns = index.columns.join(QStringLiteral(", "));
    QStringList fromNew, fromOld;
    for (const QString& c : index.columns) {
        fromNew << QStringLiteral("new.") + c;
        fromOld << QStringLiteral("old.") + c;
    }
    const QString add =
        QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (new.%3, %4); ")
            .arg(index.name, columns, index.key, fromNew.join(QStringLiteral(", ")));
    const QString remove =
        QStringLiteral("INSERT INTO %1 (%1, rowid, %2) VALUES ('delete', old.%3, %4); ")
            .arg(index.name, columns, index.key, fromOld.join(QStringLiteral(", ")));
    // The index takes its texts from the table itself (so a rebuild can always redo
    // it) and follows every write through plain-SQL triggers, whatever program writes.
    sql::exec(db, QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, content='%3', "
                                 "content_rowid='%4', tokenize='trigram', columnsize=0)")
                      .arg(index.name, columns, index.table, index.key));
    sql::exec(db, QStringLiteral("CREATE TRIGGER tr_%1_insert AFTER INSERT ON %2 BEGIN %3END")
                      .arg(index.name, index.table, add));
    sql::exec(db, QStringLiteral("CREATE TRIGGER tr_%1_delete AFTER DELETE ON %2 BEGIN %3END")
                      .arg(index.name, index.table, remove));
    sql::exec(
        db, QStringLiteral("CREATE TRIGGER tr_%1_update AFTER UPDATE OF %2, %3 ON %4 BEGIN %5%6END")
                .arg(index.name, index.key, columns, index.table, remove, add));
    sql::exec(db, QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(index.name));
}

// The schema holding the server's trigram extension, installed here when the
// server offers it and this user may; empty when the server goes without.
QString trigramSchema(const QSqlDatabase& db) {
    const QString find = QStringLiteral(
        "select n.nspname from pg_extension e join pg_namespace n on n.oid = e.extnamespace "
        "where e.extname = 'pg_trgm'");
    QString schema = sql::scalar(db, find).toString();
    if (!schema.isEmpty()) return schema;
    if (sql::scalar(db, QStringLiteral("select count(*) from pg_available_extensions where name "
                                       "= 'pg_trgm'"))
            .toInt() == 0)
        return {};
    try {
        // A refusal (no right to add extensions) leaves the migration's own work.
        Transaction part(db);
        sql::exec(db, QStringLiteral("create extension if not exists pg_trgm schema ") +
                          functionSchema());
        part.commit();
    } catch (const DbError&) {
        return {};
    }
    return sql::scalar(db, find).toString();
}

void createServerTrigramIndexes(const QSqlDatabase& db, const TrigramIndex& index) {
    const QString schema = trigramSchema(db);
    if (schema.isEmpty()) return;
    // The like of this program folds ASCII letters (see the server functions), so
    // the indexes hold the texts folded the same way.
    for (const QString& c : index.columns)
        sql::exec(db, QStringLiteral("CREATE INDEX %1_%2 ON %3 USING gin (%4 %5.gin_trgm_ops)")
                          .arg(index.name, c, index.table, asciiFolded(c), schema));
}

}  // namespace

void createTrigramIndex(const QSqlDatabase& db, const TrigramIndex& index) {
    if (isPostgresql(db))
        createServerTrigramIndexes(db, index);
    else
        createFullTextTable(db, index);
}

Condition containsCondition(const QSqlDatabase& db, const ContainsSearch& search) {
    const QString like = search.text + kLike;
    Condition c{{}, {{QStringLiteral(":p"), sql::likeContains(search.typed)}}};
    // The server's planner picks the trigram index of the column by itself.
    if (isPostgresql(db)) {
        c.sql = like;
        return c;
    }
    // The full-text table finds candidates only for texts of three characters or
    // more; its folding of case is wider than like's, so the like decides.
    if (search.index && search.index->columns.contains(search.text) &&
        characterCount(search.typed) >= 3) {
        c.binds.push_back(
            {QStringLiteral(":q"),
             QStringLiteral("{%1} : \"%2\"")
                 .arg(search.text, QString(search.typed).replace(u'"', QStringLiteral("\"\"")))});
        c.sql = QStringLiteral("%1 in (select rowid from %2 where %2 match :q) and ")
                    .arg(search.key, search.index->name) +
                like;
        return c;
    }
    c.sql = QStringLiteral("%1 in (select %1 from %2 indexed by %3 where %4)")
                .arg(search.key, search.table, search.narrowIndex, like);
    return c;
}

}  // namespace studio::store
