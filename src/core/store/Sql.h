#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>
#include <vector>

namespace studio::sql {

// Values bound to named placeholders (":name"). Every value reaches SQL this way;
// statement text never contains anything typed.
using Binds = std::vector<std::pair<QString, QVariant>>;

// Prepares, binds and runs a statement; throws DbError on failure. Its rows may be
// read while other statements run on the same connection.
QSqlQuery exec(const QSqlDatabase& db, const QString& statement, const Binds& binds = {});
// The same for a long read that runs nothing else on its connection until the last
// row is read: the server then sends the rows as they are read rather than all at
// once. Another statement on the connection before then cuts the rows short.
QSqlQuery stream(const QSqlDatabase& db, const QString& statement, const Binds& binds = {});
// First column of the first row, or an invalid QVariant when there is no row.
QVariant scalar(const QSqlDatabase& db, const QString& statement, const Binds& binds = {});
// Every row of the first column.
QStringList column(const QSqlDatabase& db, const QString& statement, const Binds& binds = {});
// The rows of a table whose columns the program does not know in advance (a
// studio's own tables): the column names and each row's values as the driver typed
// them. Lists of known columns read row structs instead.
struct RowSet {
    QStringList columns;
    QList<QVariantList> rows;
};
RowSet rowSet(const QSqlDatabase& db, const QString& statement, const Binds& binds = {});
// Key of the row the statement inserted (the AUTOINCREMENT key, never max(id)).
qint64 insert(const QSqlDatabase& db, const QString& statement, const Binds& binds = {});

// Whether the database has an index of that name (the catalogue query is the
// engine's own, so it lives here).
bool indexExists(const QSqlDatabase& db, const QString& name);

// Statements prepared once and run many times within one write (a list of lines,
// say): preparing is a large part of a small insert's cost.
class StatementCache {
public:
    explicit StatementCache(QSqlDatabase db) : db_(std::move(db)) {}
    // Runs the statement with the values; throws DbError.
    QSqlQuery& exec(const QString& statement, const Binds& binds);

private:
    QSqlDatabase db_;
    QHash<QString, QSqlQuery> prepared_;
};

// Escapes % _ and \ so typed text matches literally in "like :p escape '\'".
QString likeContains(const QString& typed);
QString likeStartsWith(const QString& typed);

// Booleans are stored as 0/1.
inline int boolValue(bool b) {
    return b ? 1 : 0;
}

}  // namespace studio::sql
