#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace studio::test {

// A connection of the engine alone, as a standard tool opens a studio's file: none
// of the program's SQL functions, no migrations, no pragmas.
class RawSqlite {
public:
    // flags: SQLITE_OPEN_* (read-write by default; never creates a file).
    explicit RawSqlite(const QString& path, int flags = 0);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    bool isOpen() const { return db_ != nullptr && error_.isEmpty(); }
    sqlite3* handle() const { return db_; }
    // Runs statements; empty on success, else the engine's message.
    QString exec(const QString& statements);
    // Compiles one statement without running it; empty when it compiles.
    QString prepare(const QString& statement);
    // The first column of the first row (invalid when none or on error).
    QVariant scalar(const QString& statement, const QVariantList& binds = {});
    // The first column of every row.
    QStringList column(const QString& statement);
    const QString& error() const { return error_; }

private:
    sqlite3* db_ = nullptr;
    QString error_;
};

}  // namespace studio::test
