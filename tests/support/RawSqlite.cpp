/*
 * Opens a file straight through the SQLite C API and runs statements on it, without the program's
 * store layer. Every statement is compiled fresh and finalized in the same call. Errors from the
 * open and from scalar and column are kept in error_, which isOpen also reads; exec and prepare
 * return their message instead.
 */
#include "support/RawSqlite.h"

#include <sqlite3.h>

namespace studio::test {

RawSqlite::RawSqlite(const QString& path, int flags) {
    if (flags == 0) flags = SQLITE_OPEN_READWRITE;
    // On failure SQLite usually still returns a handle that carries the message; a null handle
    // means memory ran out.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK)
        error_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("no memory");
    else
        sqlite3_busy_timeout(db_, 5000);
}

RawSqlite::~RawSqlite() {
    // Closing a null handle is a no-op, so a failed open needs no special case here.
    sqlite3_close(db_);
}

QString RawSqlite::exec(const QString& statements) {
    char* message = nullptr;
    if (sqlite3_exec(db_, statements.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return {};
    // The message is taken from sqlite3_exec when it gives one, and from the handle otherwise. The
    // "error" fallback ensures a failure never returns an empty string.
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(db_));
    sqlite3_free(message);
    return text.isEmpty() ? QStringLiteral("error") : text;
}

QString RawSqlite::prepare(const QString& statement) {
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db_, statement.toUtf8().constData(), -1, &st, nullptr);
    // Finalizing a null statement is harmless, so a statement that failed to compile is finalized
    // too.
    sqlite3_finalize(st);
    return rc == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db_));
}

static sqlite3_stmt* run(sqlite3* db, const QString& statement, const QVariantList& binds,
                         QString& error) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return nullptr;
    }
    // Binds are positional and 1-based. A byte array is bound as text of its raw bytes; any other
    // value is bound as its string in UTF-8. SQLITE_TRANSIENT makes the engine copy b before b
    // goes out of scope.
    for (int i = 0; i < binds.size(); ++i) {
        const QVariant& v = binds[i];
        if (v.isNull()) {
            sqlite3_bind_null(st, i + 1);
        } else if (v.typeId() == QMetaType::QByteArray) {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray b = v.toString().toUtf8();
            sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        }
    }
    return st;
}

static QVariant value(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, column));
        // Text, and anything else such as a blob, comes back as a UTF-8 string of its stored
        // length.
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                     sqlite3_column_bytes(st, column));
    }
}

QVariant RawSqlite::scalar(const QString& statement, const QVariantList& binds) {
    sqlite3_stmt* st = run(db_, statement, binds, error_);
    if (!st) return {};
    QVariant result;
    // Only the first row is stepped. No row leaves an invalid QVariant with error_ unchanged.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        result = value(st, 0);
    else if (rc != SQLITE_DONE)
        error_ = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return result;
}

QStringList RawSqlite::column(const QString& statement) {
    QStringList rows;
    sqlite3_stmt* st = run(db_, statement, {}, error_);
    if (!st) return rows;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows << value(st, 0).toString();
    // A failure part-way keeps the rows read so far and records the message.
    if (rc != SQLITE_DONE) error_ = QString::fromUtf8(sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return rows;
}

}  // namespace studio::test
