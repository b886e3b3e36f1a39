#pragma once

#include "core/common/Status.h"
#include "core/store/DataFolder.h"
#include "core/store/Schema.h"

#include <QSqlDatabase>
#include <QString>

namespace studio::store {

// Opens one database file as a named connection: never creates a missing file
// (unless create is true) and refuses one that is not this program's (see
// checkDatabaseFile); WAL journal, synchronous=FULL, the program's SQL helper
// functions, pending migrations applied. On failure the connection is removed and
// the message says which file could not be opened.
Status openDatabase(const QString& connectionName, const QString& path, schema::DatabaseFile file,
                    bool create = false);
void closeDatabase(const QString& connectionName);

// The two connections the whole program shares, opened once at start. Nothing is
// written before the folder is known to be writable and both files to be this
// program's, of a version it knows and whole.
Status openShared(const DataFolder& folder);
void closeShared();
bool sharedIsOpen();
QSqlDatabase mainDb();
QSqlDatabase settingsDb();
const DataFolder& dataFolder();
// Where openShared backed the files up before upgrading them in this run; empty
// when nothing needed an upgrade.
QString lastUpgradeBackup();

// A connection of a window's own (the picture database, or a second connection to
// the main database); closed when the window lets it go.
class ScopedConnection {
public:
    ScopedConnection(const QString& path, schema::DatabaseFile file);
    ~ScopedConnection();
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;

    bool isOpen() const { return status_.ok(); }
    const Status& status() const { return status_; }
    QSqlDatabase db() const;

private:
    QString name_;
    Status status_ = Status::success();
};

// The picture database of the shared data folder.
inline ScopedConnection* openPictureConnection() {
    return new ScopedConnection(dataFolder().pictureDatabase(), schema::DatabaseFile::Picture);
}

}  // namespace studio::store
