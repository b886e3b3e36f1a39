#pragma once

#include "core/common/Status.h"
#include "core/store/DataFolder.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace studio::store {

struct BackupResult {
    Status status = Status::success();
    QString folder;  // where the copies were written
};

// Writes a consistent copy of the three database files into
// backup/<yyyyMMdd-HHmmss>/ of the data folder (SQLite's VACUUM INTO, so a copy
// taken while the program runs is never torn). Each copy is flushed to the disk and
// passes PRAGMA integrity_check before the folder gets its name; a failed backup
// leaves nothing behind. progress gets (done, total) files.
BackupResult backupDatabases(const DataFolder& folder, const QDateTime& when,
                             const std::function<void(int, int)>& progress = {});

// Checks a database file and rewrites it compactly; the message says what was found.
Status compactDatabase(const QString& path);

}  // namespace studio::store
