/*
 * Names the place of an order's photos and decides which files count as its photos. isBareFileName
 * is the check shared by photoPath and listPhotos, so a name with a separator, a reserved
 * character or a control character never becomes a path. listPhotos returns a capped list of names
 * together with the full count.
 */
#include "core/production/PhotoFolder.h"

#include <QDir>
#include <QFileInfo>

namespace studio::production {

QString orderPhotoFolder(const DataFolder& folder, qint64 kehuid) {
    return QDir(folder.photosFolder()).filePath(QString::number(kehuid));
}

bool isBareFileName(const QString& name) {
    // "." and ".." would name a folder rather than a file.
    if (name.isEmpty() || name == u"." || name == u"..") return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c)) return false;
    }
    return true;
}

QString photoPath(const QString& folder, const QString& name) {
    return isBareFileName(name) ? QDir(folder).filePath(name) : QString();
}

bool isJpegName(const QString& name) {
    const QString suffix = QFileInfo(name).suffix().toLower();
    // "IMG.JPG" counts, as the suffix is lowered; "IMG.jpg.tmp" does not, its suffix being tmp.
    return suffix == u"jpg" || suffix == u"jpeg" || suffix == u"jpe";
}

PhotoListing listPhotos(const QString& folder, int limit) {
    PhotoListing listing;
    const QDir dir(folder);
    if (!dir.exists()) return listing;
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& e : entries) {
        if (!isJpegName(e.fileName()) || !isBareFileName(e.fileName())) continue;
        ++listing.total;
        if (listing.names.size() < limit) listing.names << e.fileName();
    }
    return listing;
}

QString tooManyPhotosMessage(int total, int shown) {
    return QStringLiteral(
               "该客户的文件夹里有%1张照片，图库最多只能显示%2张，现在显示的是按文件名排列的前%"
               "2张。")
        .arg(total)
        .arg(shown);
}

}  // namespace studio::production
