/*
 * Builds a new studio data folder in one pass. defaults.ini fills any option the caller left
 * empty, and the names and password are checked. The three databases are then opened in create
 * mode under temporary connection names, and the super user and optional seed rows are written in
 * one transaction per database. Any failure up to that point undoes the databases through
 * removeAll: the files for SQLite, the schemas for a server. Only after that are the ini files,
 * the photo and backup folders and the copies of templates and help pages added.
 */
#include "core/store/DataFolderSetup.h"

#include "core/access/PasswordHash.h"
#include "core/access/RightColumns.h"
#include "core/common/Gbk.h"
#include "core/store/Connections.h"
#include "core/store/DataFolder.h"
#include "core/store/DbError.h"
#include "core/store/InstalledCopy.h"
#include "core/store/Sql.h"
#include "core/store/Transaction.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace studio::store {
namespace {

// Copies a folder tree without overwriting: files already at the target are kept, so a studio's
// own edited templates survive. A missing source does nothing.
void copyTree(const QString& from, const QString& to) {
    if (!QFileInfo(from).isDir()) return;
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else if (!QFileInfo::exists(target)) {
            QFile::copy(source, target);
        }
    }
}

// Writes operator "01" with the hashed password and a 1 in every column of access::rightColumns(),
// so the super user starts with each right. The fixed columns and the rights share one positional
// list of names and values.
void insertSuperUser(const QSqlDatabase& db, const SetupOptions& o) {
    QStringList columns{QStringLiteral("czybh"), QStringLiteral("czyxm"), QStringLiteral("czymm"),
                        QStringLiteral("czyqx"), QStringLiteral("dazhe"), QStringLiteral("name")};
    QStringList values{QStringLiteral(":czybh"), QStringLiteral(":czyxm"), QStringLiteral(":czymm"),
                       QStringLiteral("0"),      QStringLiteral("'0'"),    QStringLiteral(":name")};
    // Column names come from the program's own list, never from input.
    for (const QString& right : access::rightColumns()) {
        columns << right;
        values << QStringLiteral("1");
    }
    sql::exec(db,
              QStringLiteral("insert into czydmb (%1) values (%2)")
                  .arg(columns.join(u','), values.join(u',')),
              {{QStringLiteral(":czybh"), QStringLiteral("01")},
               {QStringLiteral(":czyxm"), o.adminName},
               {QStringLiteral(":czymm"), access::hashPassword(o.adminPassword)},
               {QStringLiteral(":name"), o.adminRealName}});
}

}  // namespace

// Only empty fields are filled, so the caller's values win. A key missing from defaults.ini, or a
// missing file, leaves the field empty.
SetupOptions withDefaults(SetupOptions o) {
    QSettings ini(QDir(installedFiles()).filePath(QStringLiteral("defaults.ini")),
                  QSettings::IniFormat);
    auto fill = [&](QString& field, const char* key) {
        if (field.isEmpty()) field = ini.value(QLatin1String(key)).toString();
    };
    fill(o.adminName, "operator/name");
    fill(o.adminPassword, "operator/password");
    fill(o.adminRealName, "operator/realName");
    fill(o.mainKey, "store/mainKey");
    return o;
}

Status createDataFolder(const QString& path, const SetupOptions& options) {
    const SetupOptions o = withDefaults(options);
    if (o.adminName.isEmpty() || o.adminPassword.isEmpty())
        return Status::failure(
            QStringLiteral("没有给出默认操作员的用户名和密码（defaults.ini）。"));
    // Lengths are counted in GBK bytes. "管理员" is 6 bytes and passes; nine Latin letters (9 bytes)
    // or five Chinese characters (10 bytes) fail.
    if (gbkByteLength(o.adminName) > 8 || gbkByteLength(o.adminPassword) > 8 ||
        gbkByteLength(o.adminRealName) > 8)
        return Status::failure(QStringLiteral(
            "错误:密码和用户名长度应该小于等于8位,现在超出了.使用汉字不要超过4个汉字!"));
    const DataFolder folder(path);
    if (!QDir().mkpath(folder.path()))
        return Status::failure(QStringLiteral("无法创建数据文件夹：%1").arg(folder.path()));
    const bool server = o.engine.engine == Engine::Postgresql;
    // Any one of the three files already present refuses the folder, so an existing studio's
    // databases are never overwritten.
    for (const QString& f :
         {folder.mainDatabase(), folder.settingsDatabase(), folder.pictureDatabase()}) {
        if (QFileInfo::exists(f))
            return Status::failure(
                QStringLiteral("数据文件夹里已经有数据库文件 %1，不能重新创建。").arg(f));
    }
    // Every later opening reads the engine from here.
    if (server) writeEngine(folder.path(), o.engine);

    const QString mainName = QStringLiteral("setup-main"), setName = QStringLiteral("setup-set"),
                  picName = QStringLiteral("setup-pic");
    // Connections are closed before anything is removed. For SQLite, the -wal and -shm files
    // beside each database are deleted too.
    auto removeAll = [&] {
        for (const QString& n : {mainName, setName, picName}) closeDatabase(n);
        if (server) {
            dropServerSchemas(o.engine.server);
            return;
        }
        for (const QString& f :
             {folder.mainDatabase(), folder.settingsDatabase(), folder.pictureDatabase()}) {
            QFile::remove(f);
            QFile::remove(f + QStringLiteral("-wal"));
            QFile::remove(f + QStringLiteral("-shm"));
        }
    };
    Status s = openDatabase(mainName, folder.mainDatabase(), schema::DatabaseFile::Main, true);
    if (s)
        s = openDatabase(setName, folder.settingsDatabase(), schema::DatabaseFile::Settings, true);
    if (s) s = openDatabase(picName, folder.pictureDatabase(), schema::DatabaseFile::Picture, true);
    if (!s) {
        removeAll();
        return s;
    }
    try {
        const QSqlDatabase main = QSqlDatabase::database(mainName, false);
        const QSqlDatabase settings = QSqlDatabase::database(setName, false);
        // If insertSuperUser or the seed throws DbError, both transactions roll back as they leave
        // scope, and removeAll in the handler then discards the databases.
        Transaction txMain(main);
        Transaction txSettings(settings);
        insertSuperUser(main, o);
        if (o.seed) o.seed(main, settings);
        txSettings.commit();
        txMain.commit();
    } catch (const DbError& e) {
        removeAll();
        return Status::failure(QStringLiteral("无法创建数据库：") + e.userMessage());
    }
    // The setup connections serve only the creation and are closed on success as well.
    for (const QString& n : {mainName, setName, picName}) closeDatabase(n);

    // An existing logo.ini is left as it is; a new one starts with the logo turned off.
    if (!QFileInfo::exists(folder.logoIni())) {
        QSettings logo(folder.logoIni(), QSettings::IniFormat);
        logo.setValue(QStringLiteral("logo/jpg"), QStringLiteral("false"));
    }
    {
        // The enclosing scope ends the QSettings object, so the key is written to yinglou.ini
        // before the folders are made.
        QSettings config(folder.configFile(), QSettings::IniFormat);
        config.setValue(QStringLiteral("store/mainKey"), o.mainKey);
    }
    QDir().mkpath(folder.photosFolder());
    QDir().mkpath(folder.backupsFolder());
    const QDir program(installedFiles());
    // When the data folder is the install folder, the templates and help pages are already there
    // and are not copied onto themselves.
    if (QDir(folder.path()) != program) {
        copyTree(program.filePath(QStringLiteral("打印报表")), folder.reportsFolder());
        copyTree(program.filePath(QStringLiteral("help")), folder.helpFolder());
    }
    return Status::success();
}

}  // namespace studio::store
