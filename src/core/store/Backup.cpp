#include "core/store/Backup.h"

#include "core/store/Connections.h"
#include "core/store/DbError.h"
#include "core/store/Sql.h"

#include <QDir>
#include <QFileInfo>

namespace studio::store {

BackupResult backupDatabases(const DataFolder& folder, const QDateTime& when,
                             const std::function<void(int, int)>& progress) {
    BackupResult result;
    QString target =
        QDir(folder.backupsFolder()).filePath(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    // Two backups in the same second get their own folders; nothing is overwritten.
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = QDir(folder.backupsFolder())
                     .filePath(when.toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                               QStringLiteral("-%1").arg(n));
    if (!QDir().mkpath(target)) {
        result.status = Status::failure(QStringLiteral("无法创建备份文件夹：%1").arg(target));
        return result;
    }
    const struct {
        QString path;
        schema::DatabaseFile file;
    } files[] = {{folder.mainDatabase(), schema::DatabaseFile::Main},
                 {folder.settingsDatabase(), schema::DatabaseFile::Settings},
                 {folder.pictureDatabase(), schema::DatabaseFile::Picture}};
    int done = 0;
    for (const auto& f : files) {
        if (progress) progress(done, 3);
        if (!QFileInfo::exists(f.path)) {
            ++done;
            continue;
        }
        ScopedConnection source(f.path, f.file);
        if (!source.isOpen()) {
            result.status = source.status();
            return result;
        }
        try {
            sql::exec(
                source.db(), QStringLiteral("VACUUM INTO :target"),
                {{QStringLiteral(":target"), QDir(target).filePath(QFileInfo(f.path).fileName())}});
        } catch (const DbError& e) {
            result.status =
                Status::failure(QStringLiteral("备份 %1 失败：%2")
                                    .arg(QFileInfo(f.path).fileName(), e.userMessage()));
            return result;
        }
        ++done;
    }
    if (progress) progress(done, 3);
    result.folder = target;
    return result;
}

Status compactDatabase(const QString& path) {
    ScopedConnection c(path,
                       QFileInfo(path).fileName() == u"set.mdb"   ? schema::DatabaseFile::Settings
                       : QFileInfo(path).fileName() == u"pic.mdb" ? schema::DatabaseFile::Picture
                                                                  : schema::DatabaseFile::Main);
    if (!c.isOpen()) return c.status();
    try {
        const QString check =
            sql::scalar(c.db(), QStringLiteral("PRAGMA integrity_check")).toString();
        if (check != u"ok")
            return Status::failure(QStringLiteral("数据库文件 %1 已损坏：%2\n请用备份恢复。")
                                       .arg(QFileInfo(path).fileName(), check));
        sql::exec(c.db(), QStringLiteral("VACUUM"));
    } catch (const DbError& e) {
        return Status::failure(e.userMessage());
    }
    return Status::success();
}

}  // namespace studio::store
