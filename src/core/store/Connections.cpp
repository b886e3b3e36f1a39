#include "core/store/Connections.h"

#include "core/store/Backup.h"
#include "core/store/DbError.h"
#include "core/store/Engine.h"
#include "core/store/FileCheck.h"
#include "core/store/Sql.h"
#include "core/store/SqlFunctions.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <atomic>

namespace studio::store {
namespace {

const QString kMain = QStringLiteral("main");
const QString kSettings = QStringLiteral("settings");
DataFolder g_folder;
QString g_lastUpgradeBackup;

// The two databases every window reads: both open, or neither.
Status openMainAndSettings(const DataFolder& folder) {
    if (Status s = openDatabase(kMain, folder.mainDatabase(), schema::DatabaseFile::Main); !s)
        return s;
    Status s = openDatabase(kSettings, folder.settingsDatabase(), schema::DatabaseFile::Settings);
    if (!s) closeDatabase(kMain);
    return s;
}

// On a server the files' checks have no object: the schemas are opened as they
// are and refused when they are missing or from a newer program.
Status openSharedOnServer(const DataFolder& folder) {
    if (Status s = openMainAndSettings(folder); !s) return s;
    for (const auto& [name, file] : {std::pair{kMain, schema::DatabaseFile::Main},
                                     std::pair{kSettings, schema::DatabaseFile::Settings}}) {
        const QStringList known = schema::knownMigrations(file);
        for (const QString& id : schema::appliedMigrations(QSqlDatabase::database(name, false))) {
            if (known.contains(id)) continue;
            closeDatabase(kSettings);
            closeDatabase(kMain);
            return Status::failure(
                QStringLiteral("%1 来自更新版本的程序（%2），请先升级程序。\n数据文件夹：%3")
                    .arg(schema::fileKindName(file), id, folder.path()));
        }
    }
    g_folder = folder;
    return Status::success();
}

}  // namespace

Status openDatabase(const QString& name, const QString& path, schema::DatabaseFile file,
                    bool create) {
    // The folder's yinglou.ini says whether its databases are these files or
    // schemas on a server.
    const EngineChoice choice = engineOf(QFileInfo(path).absolutePath());
    if (choice.engine == Engine::Postgresql)
        return openServerDatabase(name, choice.server, file, create);
    const QString shown = QFileInfo(path).fileName();
    if (!create) {
        // Never set up (WAL, migrations) a file that is not this program's.
        if (Status s = checkDatabaseFile(path, file, false); !s) return s;
    }
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // A URI with mode=rw keeps SQLite from creating an empty file in place of a
        // missing one.
        QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        uri.setQuery(create ? QStringLiteral("mode=rwc") : QStringLiteral("mode=rw"));
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            failure = db.lastError().text();
        } else if (!registerSqlFunctions(db)) {
            failure = QStringLiteral("SQL functions");
        } else {
            try {
                sql::exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
                sql::exec(db, QStringLiteral("PRAGMA synchronous=FULL"));
                // A studio of many years outgrows the 2 MB default: the pages that
                // saves and lists touch again (index ends, the trail's latest rows)
                // stay in memory. Only pages actually read take room.
                sql::exec(db, QStringLiteral("PRAGMA cache_size=-65536"));
                schema::migrate(db, file);
            } catch (const DbError& e) {
                failure = e.driverText();
            }
        }
        if (failure.isEmpty()) return Status::success();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return Status::failure(QStringLiteral("无法打开数据库文件 %1：%2\n查找的文件夹：%3")
                               .arg(shown, failure, QFileInfo(path).absolutePath()));
}

void closeDatabase(const QString& name) {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isValid()) db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

Status openShared(const DataFolder& folder) {
    closeShared();
    if (engineOf(folder.path()).engine == Engine::Postgresql) return openSharedOnServer(folder);
    // Checked before opening anything, so a missing settings file is reported and
    // never replaced by an empty one.
    for (const QString& path : {folder.mainDatabase(), folder.settingsDatabase()}) {
        if (!QFileInfo::exists(path))
            return Status::failure(QStringLiteral("找不到数据库文件 %1。\n查找的文件夹：%2")
                                       .arg(QFileInfo(path).fileName(), folder.path()));
    }
    // Nothing is written before both files are known to be this program's, of a
    // version it knows, and whole: a refused file is left exactly as it was.
    if (Status s = checkWritable(folder); !s) return s;
    if (Status s = checkDatabaseFile(folder.mainDatabase(), schema::DatabaseFile::Main); !s)
        return s;
    if (Status s = checkDatabaseFile(folder.settingsDatabase(), schema::DatabaseFile::Settings); !s)
        return s;
    // Files a newer program is about to upgrade are backed up as they are first, so
    // the studio can go back to them.
    const bool upgrade =
        !pendingMigrations(folder.mainDatabase(), schema::DatabaseFile::Main).isEmpty() ||
        !pendingMigrations(folder.settingsDatabase(), schema::DatabaseFile::Settings).isEmpty() ||
        (QFileInfo::exists(folder.pictureDatabase()) &&
         !pendingMigrations(folder.pictureDatabase(), schema::DatabaseFile::Picture).isEmpty());
    if (upgrade) {
        const auto backup = backupDatabases(folder, QDateTime::currentDateTime(), {}, true);
        if (!backup.status)
            return Status::failure(
                QStringLiteral("升级数据库前的备份没有成功，数据库没有升级：\n%1")
                    .arg(backup.status.message()));
        g_lastUpgradeBackup = backup.folder;
    }
    if (Status s = openMainAndSettings(folder); !s) return s;
    try {
        sql::exec(settingsDb(), QStringLiteral("select * from iset"));
        sql::exec(mainDb(), QStringLiteral("select * from skin"));
    } catch (const DbError& e) {
        closeShared();
        return Status::failure(QStringLiteral("数据库内容不完整：%1\n查找的文件夹：%2")
                                   .arg(e.driverText(), folder.path()));
    }
    g_folder = folder;
    return Status::success();
}

void closeShared() {
    closeDatabase(kSettings);
    closeDatabase(kMain);
    g_folder = DataFolder();
}

bool sharedIsOpen() {
    return QSqlDatabase::database(kMain, false).isOpen();
}

QSqlDatabase mainDb() {
    return QSqlDatabase::database(kMain, false);
}

QSqlDatabase settingsDb() {
    return QSqlDatabase::database(kSettings, false);
}

QString lastUpgradeBackup() {
    return g_lastUpgradeBackup;
}

const DataFolder& dataFolder() {
    return g_folder;
}

ScopedConnection::ScopedConnection(const QString& path, schema::DatabaseFile file) {
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("own%1").arg(++counter);
    status_ = openDatabase(name_, path, file);
}

ScopedConnection::~ScopedConnection() {
    if (status_.ok()) closeDatabase(name_);
}

QSqlDatabase ScopedConnection::db() const {
    return QSqlDatabase::database(name_, false);
}

}  // namespace studio::store
