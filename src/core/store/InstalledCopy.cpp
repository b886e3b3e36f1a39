/*
 * Tells a portable copy from an installed one by whether defaults.ini sits beside the program, and
 * from that picks where the shipped files are and which data folder to use.
 */
#include "core/store/InstalledCopy.h"

#include "core/store/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace studio::store {

bool isPortableCopy() {
    return QFileInfo::exists(
        QDir(DataFolder::programFolder()).filePath(QStringLiteral("defaults.ini")));
}

QString installedFiles() {
    if (isPortableCopy()) return DataFolder::programFolder();
    // For a program in <prefix>/bin this cleans to <prefix>/share/yinglou.
    return QDir::cleanPath(
        QDir(DataFolder::programFolder()).filePath(QStringLiteral("../share/yinglou")));
}

QString defaultDataFolder() {
    if (isPortableCopy() && QFileInfo(DataFolder::programFolder()).isWritable())
        return DataFolder::programFolder();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

}  // namespace studio::store
