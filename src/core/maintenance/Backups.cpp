/*
 * Lists, prunes, schedules and restores the backup folders kept in the data folder's backups
 * folder. listBackups finds backups by their timestamp names and reads each one's size and
 * manifest. backupGeneration writes a backup through store::backupDatabases, then deletes the
 * generations that backupsToPrune picks, using the keep count from the ini file. restoreBackup
 * checks every file of a backup first, then backs up the current state, then swaps each database
 * file in by copy, sync and rename, in the order files() gives.
 */
#include "core/maintenance/Backups.h"

#include "core/store/Engine.h"
#include "core/store/FileCheck.h"
#include "core/store/FileSync.h"
#include "core/store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <cstdio>
#include <numeric>

namespace studio::maintenance {
namespace {

// Names backupDatabases gives: yyyyMMdd-HHmmss, with -n for a second one in the
// same second.
std::optional<QDateTime> backupTime(const QString& name) {
    // The optional "-n" suffix is matched but plays no part in the time, so two backups from one
    // second share a time.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{8}-\\d{6})(-\\d+)?$"));
    const auto m = pattern.match(name);
    if (!m.hasMatch()) return std::nullopt;
    const QDateTime t = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss"));
    // A name that fits the pattern but is no real moment, such as month 13, is rejected, so that
    // folder is never listed and never pruned.
    if (!t.isValid()) return std::nullopt;
    return t;
}

struct FileKind {
    QString name;
    schema::DatabaseFile file;
};

// Only file names are kept, so one name finds a file both inside a backup folder and inside the
// data folder.
QList<FileKind> files(const DataFolder& folder) {
    return {{QFileInfo(folder.mainDatabase()).fileName(), schema::DatabaseFile::Main},
            {QFileInfo(folder.settingsDatabase()).fileName(), schema::DatabaseFile::Settings},
            {QFileInfo(folder.pictureDatabase()).fileName(), schema::DatabaseFile::Picture}};
}

}  // namespace

QList<BackupEntry> listBackups(const DataFolder& folder) {
    QList<BackupEntry> list;
    const QDir backups(folder.backupsFolder());
    for (const QFileInfo& info : backups.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const auto time = backupTime(info.fileName());
        // Folders not named as backups are skipped, and pruning sees only listed folders, so it
        // never deletes them.
        if (!time) continue;
        BackupEntry e;
        e.folder = info.absoluteFilePath();
        e.time = *time;
        // Only files directly in the folder are counted.
        for (const QFileInfo& f : QDir(e.folder).entryInfoList(QDir::Files)) e.bytes += f.size();
        if (const auto manifest = store::readManifest(e.folder)) {
            e.orders = manifest->orders();
            e.version = manifest->version;
        }
        list << e;
    }
    // Equal times fall back to the folder name, descending, so "…-120000-2" sorts ahead of
    // "…-120000", the second backup of that second coming first.
    std::sort(list.begin(), list.end(), [](const BackupEntry& a, const BackupEntry& b) {
        return a.time != b.time ? a.time > b.time : a.folder > b.folder;
    });
    return list;
}

int backupsToKeep(const DataFolder& folder) {
    const QSettings ini(folder.configFile(), QSettings::IniFormat);
    bool ok = false;
    const int keep = ini.value(QStringLiteral("backup/keep")).toInt(&ok);
    // A missing, non-numeric, zero or negative value gives 30.
    return ok && keep > 0 ? keep : 30;
}

void setBackupsToKeep(const DataFolder& folder, int keep) {
    QSettings ini(folder.configFile(), QSettings::IniFormat);
    // Values below 1 are stored as 1.
    ini.setValue(QStringLiteral("backup/keep"), qMax(1, keep));
}

// Works on indexes into times and returns the indexes to delete. For example, with keep 3 and ten
// backups, the three newest stay, and so does the newest backup of each month in the window that
// is not among them.
QList<int> backupsToPrune(const QList<QDateTime>& times, int keep, const QDate& today) {
    QList<int> order(times.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return times[a] > times[b]; });
    QSet<int> kept;
    for (int i = 0; i < order.size() && i < keep; ++i) kept.insert(order[i]);
    // The first day of the month eleven months back, so the window is the current month plus the
    // eleven before it: with today in May, it starts at June of the year before.
    const QDate firstMonth = QDate(today.year(), today.month(), 1).addMonths(-11);
    QSet<int> monthsSeen;
    for (int i : order) {
        const QDate d = times[i].date();
        // Backups dated after today get no monthly keep, though they can still be among the newest
        // keep.
        if (d < firstMonth || d > today) continue;
        // Gives each calendar month its own number, so months of different years never collide.
        const int month = d.year() * 12 + d.month();
        // Because order runs newest first, the first backup met in a month is that month's newest.
        if (monthsSeen.contains(month)) continue;
        monthsSeen.insert(month);
        kept.insert(i);
    }
    QList<int> prune;
    for (int i = 0; i < times.size(); ++i)
        if (!kept.contains(i)) prune << i;
    return prune;
}

store::BackupResult backupGeneration(const DataFolder& folder, const QDateTime& when,
                                     const std::function<void(int, int)>& progress) {
    store::BackupResult result = store::backupDatabases(folder, when, progress);
    // On failure nothing is pruned and the failure is returned as it is.
    if (!result.status) return result;
    // The list is read again after the write, so the indexes from backupsToPrune refer to this
    // list, the new backup included.
    const QList<BackupEntry> backups = listBackups(folder);
    QList<QDateTime> times;
    for (const BackupEntry& e : backups) times << e.time;
    for (int i : backupsToPrune(times, backupsToKeep(folder), when.date())) {
        // The backup just written is the newest; it is never among these.
        if (backups[i].folder != QFileInfo(result.folder).absoluteFilePath())
            QDir(backups[i].folder).removeRecursively();
    }
    return result;
}

bool dailyBackupDue(const DataFolder& folder, const QDate& today) {
    // A server's data is backed up on the server.
    if (!store::databaseFilesHere(folder.path())) return false;
    // Any backup dated today, whatever its source, counts as the day's backup.
    for (const BackupEntry& e : listBackups(folder))
        if (e.time.date() == today) return false;
    return true;
}

Status restoreBackup(const DataFolder& folder, const QString& backupFolder, QString* safetyBackup,
                     const std::function<void(int, int)>& progress) {
    if (Status here = store::databaseFilesHere(folder.path()); !here) return here;
    const QDir source(backupFolder);
    // Every file is checked before anything is touched.
    for (const FileKind& f : files(folder)) {
        const QString copy = source.filePath(f.name);
        if (!QFileInfo::exists(copy)) {
            // A backup without the picture database can still be restored; the current picture
            // file is then left in place (see the copy loop).
            if (f.file == schema::DatabaseFile::Picture) continue;
            return Status::failure(
                QStringLiteral("备份中缺少数据库文件 %1，不能用它恢复。").arg(f.name));
        }
        if (Status s = store::checkDatabaseFile(copy, f.file); !s) return s;
    }
    // Four steps: the safety backup, then one for each file.
    if (progress) progress(0, 4);
    // This goes straight to store::backupDatabases, so no old generations are pruned during a
    // restore.
    const auto safety = store::backupDatabases(folder, QDateTime::currentDateTime());
    if (!safety.status)
        return Status::failure(QStringLiteral("恢复前无法备份当前的数据，没有恢复：\n%1")
                                   .arg(safety.status.message()));
    if (safetyBackup) *safetyBackup = safety.folder;

    // Each file is copied beside its target, flushed, and then renamed over it, so a
    // file is always either the old one or the whole restored one.
    int done = 1;
    for (const FileKind& f : files(folder)) {
        if (progress) progress(done++, 4);
        const QString copy = source.filePath(f.name);
        if (!QFileInfo::exists(copy)) continue;
        const QString target = QDir(folder.path()).filePath(f.name);
        const QString incoming = target + QStringLiteral(".restoring");
        // Clears any ".restoring" file left by an interrupted run, because QFile::copy does not
        // overwrite an existing file.
        QFile::remove(incoming);
        if (!QFile::copy(copy, incoming) || !store::syncFile(incoming)) {
            QFile::remove(incoming);
            return Status::failure(
                QStringLiteral("无法复制 %1，恢复没有完成。之前的数据已备份到：\n%2")
                    .arg(f.name, safety.folder));
        }
        QFile::setPermissions(
            incoming, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        // A log beside the old file belongs to it, not to the restored one.
        QFile::remove(target + QStringLiteral("-wal"));
        QFile::remove(target + QStringLiteral("-shm"));
        // std::rename replaces an existing target in one step, which QFile::rename would refuse to
        // do. Files before this one have already been replaced, so the message points to the
        // safety backup.
        if (std::rename(QFile::encodeName(incoming).constData(),
                        QFile::encodeName(target).constData()) != 0)
            return Status::failure(
                QStringLiteral("无法替换 %1，恢复没有完成。之前的数据已备份到：\n%2")
                    .arg(f.name, safety.folder));
    }
    // Syncing the folder makes the renames themselves durable.
    store::syncFolder(folder.path());
    if (progress) progress(4, 4);
    return Status::success();
}

}  // namespace studio::maintenance
