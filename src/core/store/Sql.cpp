#include "core/store/Sql.h"

#include "core/store/DbError.h"

#include <QSqlError>
#include <QSqlRecord>

namespace studio::sql {

QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const Binds& binds) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(statement)) throw DbError(statement, q.lastError().text());
    for (const auto& [name, value] : binds) q.bindValue(name, value);
    if (!q.exec()) throw DbError(statement, q.lastError().text());
    return q;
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

qint64 insert(const QSqlDatabase& db, const QString& statement, const Binds& binds) {
    QSqlQuery q = exec(db, statement, binds);
    const QVariant id = q.lastInsertId();
    if (!id.isValid()) throw DbError(statement, QStringLiteral("no key returned"));
    return id.toLongLong();
}

bool indexExists(const QSqlDatabase& db, const QString& name) {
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
        q.setForwardOnly(true);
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
