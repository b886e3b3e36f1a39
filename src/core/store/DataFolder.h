#pragma once

#include <QString>

namespace studio {

// The folder that holds a studio's data: the three database files, logo.ini and
// logo.jpg, the raw photos, report templates, help pages and backups. Every path
// the program uses is built here, never from the working directory.
class DataFolder {
public:
    DataFolder() = default;
    explicit DataFolder(const QString& path);

    // The folder of the running program: the default data folder, and where the
    // installed templates and help pages are.
    static QString programFolder();

    const QString& path() const { return path_; }
    bool isValid() const { return !path_.isEmpty(); }
    QString file(const QString& name) const;

    QString mainDatabase() const { return file(QStringLiteral("sysdata.dll")); }
    QString settingsDatabase() const { return file(QStringLiteral("set.mdb")); }
    QString pictureDatabase() const { return file(QStringLiteral("pic.mdb")); }
    QString logoIni() const { return file(QStringLiteral("logo.ini")); }
    QString logoJpg() const { return file(QStringLiteral("logo.jpg")); }
    QString promptIcon() const { return resource(QStringLiteral("MSGBOX02.ico")); }
    QString configFile() const { return file(QStringLiteral("yinglou.ini")); }
    QString photosFolder() const { return file(QStringLiteral("xuanpian")); }
    QString backupsFolder() const { return file(QStringLiteral("backup")); }
    QString reportsFolder() const { return file(QStringLiteral("打印报表")); }
    QString helpFolder() const { return file(QStringLiteral("help")); }

    // A template, help page or picture: the studio's own copy in the data folder
    // when there is one, else the copy installed beside the program.
    QString resource(const QString& relativePath) const;

    // Whether logo.ini asks for logo.jpg to be shown (section logo, key jpg).
    bool showLogo() const;
    // The main database key kept in the data folder's settings file.
    QString mainKey() const;

private:
    QString path_;
};

}  // namespace studio
