/*
 * Backs up and compacts the data folder's databases. backupDatabases copies each existing database
 * file into a hidden partial folder, through copyDatabase by VACUUM INTO or copyUnopened. Each
 * copy is synced to disk and integrity-checked. The function then writes manifest.ini with the
 * time, the program version and per-table row counts, and renames the folder to its time-stamped
 * name; any failure removes the partial folder. readManifest reads that manifest back.
 * compactDatabase checks a file's integrity, rebuilds its external-content fts5 indexes and
 * vacuums it.
 */
#include "core/store/Backup.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/FileCheck.h"
#include "core/store/FileSync.h"
#include "core/store/Sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>

namespace studio::store {
namespace {

// Copies one database into folder and makes sure the copy is on the disk and whole.
Status copyDatabase(const QString& path, schema::DatabaseFile file, const QString& folder,
                    bool unopened) {
    const QString name = QFileInfo(path).fileName();
    const QString copy = QDir(folder).filePath(name);
    // With unopened set, the file is copied as a file without opening a connection; otherwise
    // VACUUM INTO writes a copy through a connection opened for the file's kind.
    if (unopened) {
        if (const QString error = copyUnopened(path, copy); !error.isEmpty())
            return Status::failure(QStringLiteral("备份 %1 失败：%2").arg(name, error));
    } else {
        ScopedConnection source(path, file);
        if (!source.isOpen()) return source.status();
        try {
            sql::exec(source.db(), QStringLiteral("VACUUM INTO :target"),
                      {{QStringLiteral(":target"), copy}});
        } catch (const DbError& e) {
            return Status::failure(QStringLiteral("备份 %1 失败：%2").arg(name, e.userMessage()));
        }
    }
    // Either way the copy is synced and then checked by integrityProblems, and any failure message
    // names the file.
    if (!syncFile(copy))
        return Status::failure(QStringLiteral("备份 %1 失败：无法把副本写入磁盘。").arg(name));
    if (const QString problems = integrityProblems(copy); !problems.isEmpty())
        return Status::failure(
            QStringLiteral("备份 %1 失败：副本检查没有通过（%2）。").arg(name, problems));
    return Status::success();
}

QString manifestPath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("manifest.ini"));
}

// The inner block destroys the QSettings object before syncFile, so the manifest is fully written
// before it is forced to disk.
bool writeManifest(const QString& folder, const QDateTime& when) {
    {
        QSettings ini(manifestPath(folder), QSettings::IniFormat);
        ini.setValue(QStringLiteral("backup/time"), when.toString(Qt::ISODate));
        ini.setValue(QStringLiteral("backup/version"), programVersion());
        for (const QString& file : QDir(folder).entryList(
                 {QStringLiteral("*.dll"), QStringLiteral("*.mdb")}, QDir::Files)) {
            const auto counts = tableRowCounts(QDir(folder).filePath(file));
            for (auto it = counts.begin(); it != counts.end(); ++it)
                ini.setValue(QStringLiteral("rows/%1:%2").arg(file, it.key()), it.value());
        }
        ini.sync();
        if (ini.status() != QSettings::NoError) return false;
    }
    return syncFile(manifestPath(folder));
}

// Full-text indexes that take their texts from a table are derived data: a repair
// makes them again from that table, whatever happened to them meanwhile.
void rebuildTextIndexes(const QSqlDatabase& db) {
    // Matches only fts5 tables declared with content='<table>', that is, external-content indexes;
    // other virtual tables are left alone.
    static const QRegularExpression fromTable(
        QStringLiteral("^CREATE VIRTUAL TABLE .* USING fts5\\(.*content\\s*=\\s*'[^']+'"),
        QRegularExpression::CaseInsensitiveOption);
    QSqlQuery q = sql::exec(db, QStringLiteral("select name, sql from sqlite_master where type = "
                                               "'table' and sql like 'CREATE VIRTUAL TABLE%'"));
    QStringList names;
    while (q.next())
        if (fromTable.match(q.value(1).toString()).hasMatch()) names << q.value(0).toString();
    for (QString name : names) {
        // The name comes from the file's own catalogue, quoted as an identifier.
        name = u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
        // fts5's 'rebuild' command (an insert into the column named after the table) refills the
        // index from its content table.
        sql::exec(db, QStringLiteral("insert into %1 (%1) values ('rebuild')").arg(name));
    }
}

}  // namespace

QString programVersion() {
    return QStringLiteral(YINGLOU_VERSION);
}

std::optional<BackupManifest> readManifest(const QString& backupFolder) {
    // nullopt only when the file is missing; an unreadable time gives an invalid QDateTime rather
    // than nullopt.
    if (!QFileInfo::exists(manifestPath(backupFolder))) return std::nullopt;
    QSettings ini(manifestPath(backupFolder), QSettings::IniFormat);
    BackupManifest m;
    m.time =
        QDateTime::fromString(ini.value(QStringLiteral("backup/time")).toString(), Qt::ISODate);
    m.version = ini.value(QStringLiteral("backup/version")).toString();
    ini.beginGroup(QStringLiteral("rows"));
    for (const QString& key : ini.childKeys()) {
        const qsizetype colon = key.indexOf(u':');
        // A colon at position 0 or none at all skips the key; everything after the first colon is
        // kept as the table name.
        if (colon > 0) m.rows[key.left(colon)][key.mid(colon + 1)] = ini.value(key).toLongLong();
    }
    return m;
}

BackupResult backupDatabases(const DataFolder& folder, const QDateTime& when,
                             const std::function<void(int, int)>& progress, bool unopened) {
    BackupResult result;
    // Nothing is created when the check on the folder's database files fails.
    if (Status here = databaseFilesHere(folder.path()); !here) {
        result.status = here;
        return result;
    }
    const QDir backups(folder.backupsFolder());
    // The stamp has one-second resolution; a second backup in the same second gets "-2", then
    // "-3", and so on.
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = backups.filePath(stamp);
    // Two backups in the same second get their own folders; nothing is overwritten.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = backups.filePath(stamp + QStringLiteral("-%1").arg(n));
    // Written under a name no one takes for a backup, and given its own name only
    // when every copy is on the disk and checked: a backup folder is always whole.
    const QString partial = backups.filePath(QStringLiteral(".%1.partial-%2")
                                                 .arg(QFileInfo(target).fileName())
                                                 .arg(QCoreApplication::applicationPid()));
    // Clears what an earlier failed run of the same process id left; the pid in the name keeps two
    // processes apart.
    QDir(partial).removeRecursively();
    if (!QDir().mkpath(partial)) {
        result.status = Status::failure(QStringLiteral("无法创建备份文件夹：%1").arg(target));
        return result;
    }
    const struct {
        QString path;
        schema::DatabaseFile file;
    } files[] = {{folder.mainDatabase(), schema::DatabaseFile::Main},
                 {folder.settingsDatabase(), schema::DatabaseFile::Settings},
                 {folder.pictureDatabase(), schema::DatabaseFile::Picture}};
    // progress reports before each file (0, 1, 2 of 3) and once more with 3 after the rename. A
    // missing file is skipped, leaves s unchanged and still counts as done.
    int done = 0;
    Status s = Status::success();
    for (const auto& f : files) {
        if (progress) progress(done, 3);
        if (QFileInfo::exists(f.path)) s = copyDatabase(f.path, f.file, partial, unopened);
        if (!s) break;
        ++done;
    }
    if (s && !writeManifest(partial, when))
        s = Status::failure(QStringLiteral("无法写入备份说明：%1").arg(manifestPath(partial)));
    // The rename happens only after the partial folder is synced, and the backups folder is synced
    // afterwards so the new name itself reaches the disk.
    if (s && !(syncFolder(partial) && QDir().rename(partial, target) && syncFolder(backups.path())))
        s = Status::failure(QStringLiteral("无法完成备份文件夹：%1").arg(target));
    if (!s) {
        QDir(partial).removeRecursively();
        result.status = s;
        return result;
    }
    if (progress) progress(done, 3);
    result.folder = target;
    return result;
}

Status compactDatabase(const QString& path) {
    // The connection kind is chosen by file name: set.mdb is Settings, pic.mdb is Picture, and any
    // other name is Main.
    ScopedConnection c(path,
                       QFileInfo(path).fileName() == u"set.mdb"   ? schema::DatabaseFile::Settings
                       : QFileInfo(path).fileName() == u"pic.mdb" ? schema::DatabaseFile::Picture
                                                                  : schema::DatabaseFile::Main);
    if (!c.isOpen()) return c.status();
    try {
        const QString check =
            sql::scalar(c.db(), QStringLiteral("PRAGMA integrity_check")).toString();
        // Anything other than "ok" refuses before the rebuild or VACUUM, so a damaged file is not
        // rewritten.
        if (check != u"ok")
            return Status::failure(QStringLiteral("数据库文件 %1 已损坏：%2\n请用备份恢复。")
                                       .arg(QFileInfo(path).fileName(), check));
        rebuildTextIndexes(c.db());
        // VACUUM runs after the rebuild, so the space the rebuild frees is reclaimed too.
        sql::exec(c.db(), QStringLiteral("VACUUM"));
    } catch (const DbError& e) {
        return Status::failure(e.userMessage());
    }
    return Status::success();
}

}  // namespace studio::store
