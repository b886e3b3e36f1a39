#include "core/store/Sql.h"

#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/Schema.h"

#include <QRegularExpression>

#include <QSqlError>
#include <QSqlRecord>

namespace studio::sql {

namespace {

// SQLite reads rows as they are asked for whatever else runs. The server's driver
// does so only for a forward-only query, and drops the rows not yet read as soon as
// another statement runs on the connection; a list read while each row looks
// something up must therefore take its rows all at once there.
bool rowByRow(const QSqlDatabase& db, bool streamed) {
    return streamed || !store::isPostgresql(db);
}

QSqlQuery run(const QSqlDatabase& db, const QString& statement, const Binds& binds, bool streamed) {
    QSqlQuery q(db);
    q.setForwardOnly(rowByRow(db, streamed));
    // The server prepares only queries and row changes, never a change of the
    // schema; a statement without values needs no preparing anyway.
    if (binds.empty() && store::isPostgresql(db)) {
        if (!q.exec(statement)) throw DbError(statement, q.lastError().text());
        return q;
    }
    if (!q.prepare(statement)) throw DbError(statement, q.lastError().text());
    for (const auto& [name, value] : binds) q.bindValue(name, value);
    if (!q.exec()) throw DbError(statement, q.lastError().text());
    return q;
}

}  // namespace

QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const Binds& binds) {
    return run(db, statement, binds, false);
}

QSqlQuery stream(const QSqlDatabase& db, const QString& statement, const Binds& binds) {
    return run(db, statement, binds, true);
}

QVariant scalar(const QSqlDatabase& db, const QString& statement, const Binds& binds) {
    QSqlQuery q = exec(db, statement, binds);
    return q.next() ? q.value(0) : QVariant();
}

QStringList column(const QSqlDatabase& db, const QString& statement, const Binds& binds) {
    QSqlQuery q = exec(db, statement, binds);
    QStringList values;
    while (q.next()) values << q.value(0).toString();
    return values;
}

RowSet rowSet(const QSqlDatabase& db, const QString& statement, const Binds& binds) {
    QSqlQuery q = exec(db, statement, binds);
    RowSet set;
    const QSqlRecord record = q.record();
    for (int c = 0; c < record.count(); ++c) set.columns << record.fieldName(c);
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int c = 0; c < record.count(); ++c) row << q.value(c);
        set.rows.append(row);
    }
    return set;
}

// The server returns the new key with the insert itself: the table's own key
// column, else the rowid every table has there.
static QString returningKey(const QString& statement) {
    static const QRegularExpression into(QStringLiteral("^\\s*insert\\s+into\\s+([A-Za-z0-9_]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = into.match(statement);
    QString key = QStringLiteral("rowid");
    if (const schema::Table* t = m.hasMatch() ? schema::findTable(m.captured(1)) : nullptr) {
        for (const schema::Column& c : t->columns)
            if (c.type == u"autoinc") key = c.name;
    }
    return statement + QStringLiteral(" returning ") + key;
}

qint64 insert(const QSqlDatabase& db, const QString& statement, const Binds& binds) {
    if (store::isPostgresql(db)) {
        const QString returning = returningKey(statement);
        QSqlQuery q = exec(db, returning, binds);
        if (!q.next()) throw DbError(statement, QStringLiteral("no key returned"));
        return q.value(0).toLongLong();
    }
    QSqlQuery q = exec(db, statement, binds);
    const QVariant id = q.lastInsertId();
    if (!id.isValid()) throw DbError(statement, QStringLiteral("no key returned"));
    return id.toLongLong();
}

bool indexExists(const QSqlDatabase& db, const QString& name) {
    if (store::isPostgresql(db))
        return scalar(db,
                      QStringLiteral("select count(*) from pg_indexes where schemaname = "
                                     "current_schema() and indexname = :n"),
                      {{QStringLiteral(":n"), name}})
                   .toInt() > 0;
    return scalar(
               db,
               QStringLiteral("select count(*) from sqlite_master where type='index' and name=:n"),
               {{QStringLiteral(":n"), name}})
               .toInt() > 0;
}

QSqlQuery& StatementCache::exec(const QString& statement, const Binds& binds) {
    auto it = prepared_.find(statement);
    if (it == prepared_.end()) {
        QSqlQuery q(db_);
        q.setForwardOnly(rowByRow(db_, false));
        if (!q.prepare(statement)) throw DbError(statement, q.lastError().text());
        it = prepared_.insert(statement, q);
    }
    QSqlQuery& q = it.value();
    for (const auto& [name, value] : binds) q.bindValue(name, value);
    if (!q.exec()) throw DbError(statement, q.lastError().text());
    return q;
}

static QString escapeLike(const QString& typed) {
    QString escaped;
    escaped.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_') escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

QString likeContains(const QString& typed) {
    return u'%' + escapeLike(typed) + u'%';
}

QString likeStartsWith(const QString& typed) {
    return escapeLike(typed) + u'%';
}

}  // namespace studio::sql
