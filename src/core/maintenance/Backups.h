#pragma once

#include "core/common/Status.h"
#include "core/store/Backup.h"
#include "core/store/DataFolder.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace studio::maintenance {

// One backup folder as the restore list shows it.
struct BackupEntry {
    QString folder;
    QDateTime time;
    qint64 bytes = 0;
    qint64 orders = -1;  // -1: the backup has no manifest
    QString version;
};

// The backups of the data folder, newest first. Folders being written and
// anything that is not a backup are left out.
QList<BackupEntry> listBackups(const DataFolder& folder);

// How many of the newest backups are kept (yinglou.ini, [backup] keep; 30 when unset).
int backupsToKeep(const DataFolder& folder);
void setBackupsToKeep(const DataFolder& folder, int keep);

// Which of the backups taken at these times go: all but the newest keep, and
// besides those the newest of each of the twelve months up to today.
QList<int> backupsToPrune(const QList<QDateTime>& times, int keep, const QDate& today);

// A backup (store::backupDatabases) followed by the pruning of old generations.
store::BackupResult backupGeneration(const DataFolder& folder, const QDateTime& when,
                                     const std::function<void(int, int)>& progress = {});

// Whether no backup was taken on that day yet: the first start of a day backs up.
bool dailyBackupDue(const DataFolder& folder, const QDate& today);

// Replaces the three database files with those of a backup. The files must not be
// open anywhere in the program (close the shared connections first). The backup is
// checked first (this program's files, no newer version, whole) and the current
// state is backed up; safetyBackup gets where. A refused restore changes nothing.
Status restoreBackup(const DataFolder& folder, const QString& backupFolder,
                     QString* safetyBackup = nullptr,
                     const std::function<void(int, int)>& progress = {});

}  // namespace studio::maintenance
