#pragma once

#include "core/common/Status.h"
#include "core/store/DataFolder.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>

namespace studio::store {

struct BackupResult {
    Status status = Status::success();
    QString folder;  // where the copies were written
};

// Writes a consistent copy of the three database files into
// backup/<yyyyMMdd-HHmmss>/ of the data folder (SQLite's VACUUM INTO, so a copy
// taken while the program runs is never torn). Each copy is flushed to the disk and
// passes PRAGMA integrity_check before the folder gets its name, together with a
// manifest.ini (see BackupManifest); a failed backup leaves nothing behind. progress gets (done,
// total) files.
// With unopened, the files are copied as they are, without the set-up and
// migrations an opening applies: the backup taken before an upgrade.
BackupResult backupDatabases(const DataFolder& folder, const QDateTime& when,
                             const std::function<void(int, int)>& progress = {},
                             bool unopened = false);

// What a backup folder's manifest.ini says: when it was taken, by which version
// of the program, and the rows of every table of each copied file.
struct BackupManifest {
    QDateTime time;
    QString version;
    QMap<QString, QMap<QString, qint64>> rows;  // file name → table → rows
    qint64 orders() const {
        return rows.value(QStringLiteral("sysdata.dll")).value(QStringLiteral("dingdan"));
    }
};
std::optional<BackupManifest> readManifest(const QString& backupFolder);
QString programVersion();

// Checks a database file, makes its full-text indexes again from their tables and
// rewrites it compactly; the message says what was found.
Status compactDatabase(const QString& path);

}  // namespace studio::store
