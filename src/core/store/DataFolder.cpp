/*
 * Resolves every file and folder of a studio's data against one absolute folder path. Shared
 * resources fall back to the copy installed beside the program. It also reads the two settings
 * held in the folder's ini files.
 */
#include "core/store/DataFolder.h"

#include "core/store/InstalledCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace studio {

// An empty path stays empty, so isValid() is false. A relative path is made absolute against the
// working directory at construction time.
DataFolder::DataFolder(const QString& path)
    : path_(path.isEmpty() ? QString() : QDir(path).absolutePath()) {}

QString DataFolder::programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString DataFolder::file(const QString& name) const {
    return QDir(path_).filePath(name);
}

QString DataFolder::resource(const QString& relativePath) const {
    const QString own = file(relativePath);
    if (QFileInfo::exists(own)) return own;
    return QDir(store::installedFiles()).filePath(relativePath);
}

bool DataFolder::showLogo() const {
    if (!QFileInfo::exists(logoIni())) return false;
    QSettings ini(logoIni(), QSettings::IniFormat);
    const QString value = ini.value(QStringLiteral("logo/jpg"), QStringLiteral("false")).toString();
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == u"1";
}

QString DataFolder::mainKey() const {
    QSettings ini(configFile(), QSettings::IniFormat);
    return ini.value(QStringLiteral("store/mainKey")).toString();
}

}  // namespace studio
