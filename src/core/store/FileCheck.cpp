/*
 * Inspects SQLite files without letting the program's own connection set-up touch them: each check
 * opens its own read-only engine handle, reads what it needs and closes it. checkDatabaseFile goes
 * from cheap to costly: existence, the 100-byte header, the header mark and migration log, the
 * file's kind and history, then optionally a whole-file quick check. It stops at the first
 * problem, with a message saying the file was left unchanged. The other functions use the same
 * handle class for integrity checks, row counts, pending migrations and a copy made with VACUUM
 * INTO.
 */
#include "core/store/FileCheck.h"

#include <sqlite3.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace studio::store {
namespace {

// A read-only engine connection of its own, so the checks never run the program's
// connection set-up (WAL switch, migrations) on a file that may not be ours.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& path) {
        // A file: URI carries the mode and immutable parameters, which SQLITE_OPEN_URI makes the
        // engine read; the absolute path makes it independent of the working folder.
        QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        // Without a -wal beside it the file holds everything, and immutable reads it
        // without creating -wal and -shm (a plain read-only open of a WAL file
        // creates both and leaves them). With a -wal left by a running or crashed
        // program the data is only whole together with it: read through it.
        const QFileInfo wal(path + QStringLiteral("-wal"));
        // A -wal of zero bytes counts as absent, so such a file is still read as immutable.
        uri.setQuery(wal.exists() && wal.size() > 0 ? QStringLiteral("mode=ro")
                                                    : QStringLiteral("mode=ro&immutable=1"));
        const QByteArray name = uri.toString(QUrl::FullyEncoded).toUtf8();
        // SQLite hands back a connection handle even when the open fails, so errorText can give
        // the engine's message and the destructor closes the handle either way.
        code_ = sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                nullptr);
        if (code_ != SQLITE_OK) error_ = errorText();
    }
    ~ReadOnlyFile() { sqlite3_close(db_); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    const QString& error() const { return error_; }
    // The last failure was damage to the file, not a statement this file cannot run.
    bool damaged() const {
        // Extended result codes keep the primary code in their low byte, so SQLITE_IOERR_READ, for
        // example, compares equal to SQLITE_IOERR.
        const int code = code_ & 0xff;
        return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_IOERR ||
               code == SQLITE_CANTOPEN || code == SQLITE_FULL;
    }

    // The first column of every row; nullopt (and error() set) on failure.
    std::optional<QStringList> column(const char* statement, int maxRows = 1000) {
        sqlite3_stmt* st = nullptr;
        if ((code_ = sqlite3_prepare_v2(db_, statement, -1, &st, nullptr)) != SQLITE_OK) {
            error_ = errorText();
            return std::nullopt;
        }
        QStringList rows;
        // Once maxRows rows are kept, the loop ends with code_ still SQLITE_ROW, which counts as
        // success; the remaining rows are not read.
        while ((code_ = sqlite3_step(st)) == SQLITE_ROW && rows.size() < maxRows)
            rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // The message is taken before finalize, while the failed step is still the connection's
        // latest error.
        if (code_ != SQLITE_ROW && code_ != SQLITE_DONE) error_ = errorText();
        sqlite3_finalize(st);
        if (code_ != SQLITE_ROW && code_ != SQLITE_DONE) return std::nullopt;
        return rows;
    }

    // Runs a statement with one text bound to its first parameter.
    bool run(const char* statement, const QString& text) {
        sqlite3_stmt* st = nullptr;
        if ((code_ = sqlite3_prepare_v2(db_, statement, -1, &st, nullptr)) != SQLITE_OK) {
            error_ = errorText();
            return false;
        }
        const QByteArray value = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
        sqlite3_bind_text(st, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        code_ = sqlite3_step(st);
        if (code_ != SQLITE_DONE && code_ != SQLITE_ROW) error_ = errorText();
        sqlite3_finalize(st);
        return code_ == SQLITE_DONE || code_ == SQLITE_ROW;
    }

private:
    QString errorText() const {
        // A null handle means the open could not even allocate a connection.
        return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
    }
    sqlite3* db_ = nullptr;
    int code_ = SQLITE_OK;
    QString error_;
};

// Adds that the program did not change the file and names its folder; checkDatabaseFile uses it
// for every refusal after it has found the file.
QString refusal(const QString& path, const QString& problem) {
    const QFileInfo info(path);
    return QStringLiteral("%1\n程序没有改动这个文件。\n文件夹：%2")
        .arg(problem, QDir::toNativeSeparators(info.absolutePath()));
}

QString notOurs(const QString& shown) {
    return QStringLiteral("数据库文件 %1 不是本程序的数据库。请检查数据文件夹是否选对了。")
        .arg(shown);
}

// access() checks the real user and group of the process; a missing path also gives false.
bool writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

}  // namespace

// The folder is tested first. The main and settings files are tested only when they exist, so a
// folder whose files are still to be made passes.
Status checkWritable(const DataFolder& folder) {
    if (!writable(folder.path()))
        return Status::failure(
            QStringLiteral("数据文件夹是只读的，程序不能在其中保存数据：\n%1\n"
                           "请把数据文件夹放到可以写入的地方，或者给它写入权限。")
                .arg(QDir::toNativeSeparators(folder.path())));
    for (const QString& path : {folder.mainDatabase(), folder.settingsDatabase()}) {
        if (QFileInfo::exists(path) && !writable(path))
            return Status::failure(
                QStringLiteral("数据库文件 %1 是只读的，程序不能在其中保存数据。\n文件夹：%2\n"
                               "请给它写入权限。")
                    .arg(QFileInfo(path).fileName(), QDir::toNativeSeparators(folder.path())));
    }
    return Status::success();
}

Status checkDatabaseFile(const QString& path, schema::DatabaseFile file, bool wholeFile) {
    const QFileInfo info(path);
    const QString shown = info.fileName();
    if (!info.exists())
        return Status::failure(QStringLiteral("找不到数据库文件 %1。\n查找的文件夹：%2")
                                   .arg(shown, QDir::toNativeSeparators(info.absolutePath())));
    QByteArray header;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return Status::failure(refusal(
                path, QStringLiteral("无法读取数据库文件 %1：%2").arg(shown, f.errorString())));
        // The first 100 bytes are the SQLite header; a shorter read means the file is cut off.
        header = f.read(100);
    }
    if (header.isEmpty())
        return Status::failure(refusal(
            path,
            QStringLiteral("数据库文件 %1 是空的（0 字节），不是本程序的数据库。请用备份恢复它。")
                .arg(shown)));
    // A file that does not start with this 16-byte text, NUL included, is some other kind of file
    // and is reported as not ours rather than as damaged.
    if (!header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return Status::failure(refusal(path, notOurs(shown)));
    auto damaged = [&](const QString& what) {
        return Status::failure(refusal(
            path, QStringLiteral("数据库文件 %1 已损坏：%2\n请用备份恢复。").arg(shown, what)));
    };
    // A file shorter than 16 bytes has already failed the text test; one of 16 to 99 bytes counts
    // as cut off.
    if (header.size() < 100) return damaged(QStringLiteral("文件不完整"));

    ReadOnlyFile db(path);
    if (!db.error().isEmpty()) return damaged(db.error());
    // application_id is the 32-bit mark in the header and reads back as a signed integer, so the
    // cast to quint32 recovers marks above 2^31-1.
    const auto appId = db.column("PRAGMA application_id");
    if (!appId) return damaged(db.error());
    const auto mark = static_cast<quint32>(appId->value(0).toLongLong());
    const auto hasLog = db.column(
        "select count(*) from sqlite_master where type='table' and "
        "name='schema_migrations'");
    if (!hasLog) return damaged(db.error());
    QStringList applied;
    // The count comes back as text, so it is compared with "0".
    if (hasLog->value(0) != u"0") {
        // The row limit is raised so that a long history is read in full.
        const auto ids = db.column("select id from schema_migrations order by seq", 1'000'000);
        // Another program's table of that name has other columns.
        if (!ids)
            return db.damaged() ? damaged(db.error())
                                : Status::failure(refusal(path, notOurs(shown)));
        applied = *ids;
    }

    // Which of the program's files this is: by its mark, or for a studio made before
    // files were marked, by the first step of the file's history.
    std::optional<schema::DatabaseFile> kind;
    // The loop has no break. With a mark, the kind whose applicationId equals it is chosen.
    // Without one, the last kind whose first migration id is in the log wins: a mark of 0 and a
    // log holding the settings file's first id give Settings.
    for (const schema::DatabaseFile k : {schema::DatabaseFile::Main, schema::DatabaseFile::Settings,
                                         schema::DatabaseFile::Picture}) {
        if (mark != 0 ? mark == schema::applicationId(k)
                      : applied.contains(schema::knownMigrations(k).value(0)))
            kind = k;
    }
    if (!kind) return Status::failure(refusal(path, notOurs(shown)));
    // A file of the program's but of another kind, such as the settings file given where the main
    // one was expected, is refused by naming both kinds.
    if (*kind != file)
        return Status::failure(refusal(
            path, QStringLiteral("数据库文件 %1 是本程序的%2，不是%3。")
                      .arg(shown, schema::fileKindName(*kind), schema::fileKindName(file))));
    const QStringList known = schema::knownMigrations(file);
    // Each applied id must be one this program declares for the file. Example: applied a, b, c
    // with known a, b is refused, naming c.
    for (const QString& id : applied) {
        if (!known.contains(id))
            return Status::failure(
                refusal(path, QStringLiteral("数据库文件 %1 已经由较新版本的程序升级过（%2），"
                                             "这个版本的程序不能使用它。请使用较新版本的程序。")
                                  .arg(shown, id)));
    }

    // Without wholeFile the check ends after the header and catalogue reads and skips reading the
    // whole file.
    if (!wholeFile) return Status::success();
    // quick_check gives a single "ok" row when the file is whole; otherwise up to five of its
    // problem lines are joined into the message.
    const auto check = db.column("PRAGMA quick_check", 5);
    if (!check) return damaged(db.error());
    if (check->value(0) != u"ok") return damaged(check->join(u'\n'));
    return Status::success();
}

QString integrityProblems(const QString& path) {
    ReadOnlyFile db(path);
    if (!db.error().isEmpty()) return db.error();
    // integrity_check, unlike quick_check, also checks that each index matches its table; at most
    // five findings are kept.
    const auto check = db.column("PRAGMA integrity_check", 5);
    if (!check) return db.error();
    return check->value(0) == u"ok" ? QString() : check->join(u'\n');
}

QMap<QString, qint64> tableRowCounts(const QString& path) {
    QMap<QString, qint64> counts;
    ReadOnlyFile db(path);
    if (!db.error().isEmpty()) return counts;
    // The escaped underscore leaves out only the engine's own sqlite_ tables, since a bare _ in
    // like matches any character.
    const auto tables = db.column(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite\\_%' "
        "escape '\\'");
    if (!tables) return counts;
    for (const QString& t : *tables) {
        // Table names come from the file's own catalogue, quoted as identifiers.
        const QByteArray statement = "select count(*) from \"" +
                                     QString(t).replace(u'"', QStringLiteral("\"\"")).toUtf8() +
                                     '"';
        // A table whose count fails is left out of the map; the other tables are still counted.
        if (const auto n = db.column(statement.constData())) counts[t] = n->value(0).toLongLong();
    }
    return counts;
}

QStringList pendingMigrations(const QString& path, schema::DatabaseFile file) {
    ReadOnlyFile db(path);
    // A file that cannot be opened gives an empty list, the same as a file with nothing pending; a
    // file without the log has every known step pending.
    if (!db.error().isEmpty()) return {};
    const auto hasLog = db.column(
        "select count(*) from sqlite_master where type='table' and name='schema_migrations'");
    QStringList applied;
    if (hasLog && hasLog->value(0) != u"0") {
        const auto ids = db.column("select id from schema_migrations order by seq", 1'000'000);
        if (ids) applied = *ids;
    }
    QStringList pending;
    // The list follows the program's migration order.
    for (const QString& id : schema::knownMigrations(file))
        if (!applied.contains(id)) pending << id;
    return pending;
}

QString copyUnopened(const QString& path, const QString& target) {
    ReadOnlyFile db(path);
    if (!db.error().isEmpty()) return db.error();
    // VACUUM INTO writes a compacted, consistent copy at target through the read-only connection;
    // target is bound as a parameter, so it needs no quoting.
    return db.run("VACUUM INTO ?1", target) ? QString() : db.error();
}

}  // namespace studio::store
