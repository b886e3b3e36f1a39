/*
 * Keeps the pictures derived from a photo folder in a hidden subfolder beside the photos, and
 * writes, reads and tidies that subfolder. A cached picture's name is the photo's bare file name
 * plus a thumbnail or screen suffix. That lets pruneCache recover the photo's name from a cache
 * entry and check that the photo is still there. Keys are one line of text built from the photo's
 * stamp, pixel size and turns: cacheKeyText writes it and parseCacheKey reads it back. New
 * pictures are written through replaceFile, whose temporary files carry a prefix that pruneCache
 * recognizes and deletes once they are stale.
 */
#include "core/production/PhotoCache.h"

#include "core/production/PhotoFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace studio::production {
namespace {

// parseCacheKey refuses any text that does not start with this mark, so text in another layout is
// never read as a key.
const QLatin1StringView kKeyMark("yinglou-photo-cache 1");
const QLatin1StringView kThumbnailSuffix(".thumb.jpg");
const QLatin1StringView kScreenSuffix(".screen.jpg");
// replaceFile's temporary names start with this prefix, and pruneCache relies on it to tell
// unfinished writes from cached pictures; the leading dot makes them hidden files, which is why
// pruneCache lists hidden entries.
const QLatin1StringView kPartPrefix(".part-");
// A temporary file this old was left by a write that will not finish.
constexpr qint64 kStalePartSeconds = 3600;

}  // namespace

QString photoCacheFolderName() {
    return QStringLiteral(".yinglou-cache");
}

QString photoCacheFolder(const QString& photoFolder) {
    return QDir(photoFolder).filePath(photoCacheFolderName());
}

// A missing path or a folder yields the default stamp with size -1, which exists() reports as
// absent.
PhotoStamp photoStamp(const QString& photoPath) {
    const QFileInfo f(photoPath);
    if (!f.isFile()) return {};
    return {f.size(), f.lastModified().toMSecsSinceEpoch()};
}

// Example: a photo of 2048 bytes, modified at 1000 ms, 4000x3000 pixels, turned once, gives the
// mark followed by " size=2048 time=1000 width=4000 height=3000 turns=1".
QByteArray cacheKeyText(const CacheKey& key) {
    return QStringLiteral("%1 size=%2 time=%3 width=%4 height=%5 turns=%6")
        .arg(kKeyMark)
        .arg(key.stamp.size)
        .arg(key.stamp.modified)
        .arg(key.pixels.width())
        .arg(key.pixels.height())
        .arg(key.turns)
        .toLatin1();
}

// Each name=value word sets one field, and words without '=' or with an unknown name are skipped.
// A value that is not an integer rejects the whole text, and the recognized words must count to
// five.
bool parseCacheKey(const QByteArray& text, CacheKey* key) {
    if (!text.startsWith(QByteArrayView(kKeyMark.data(), kKeyMark.size()))) return false;
    CacheKey parsed;
    int found = 0;
    for (const QByteArray& part : text.mid(kKeyMark.size()).simplified().split(' ')) {
        const int eq = part.indexOf('=');
        if (eq <= 0) continue;
        const QByteArray name = part.left(eq);
        bool ok = false;
        const qint64 value = part.mid(eq + 1).toLongLong(&ok);
        if (!ok) return false;
        if (name == "size") {
            parsed.stamp.size = value;
            ++found;
        } else if (name == "time") {
            parsed.stamp.modified = value;
            ++found;
        } else if (name == "width" || name == "height") {
            // Width and height must lie in 1..1000000, which also keeps the int conversion below
            // in range.
            if (value <= 0 || value > 1000000) return false;
            (name == "width" ? parsed.pixels.rwidth() : parsed.pixels.rheight()) = int(value);
            ++found;
        } else if (name == "turns") {
            if (value < 0 || value > 3) return false;
            parsed.turns = int(value);
            ++found;
        }
    }
    if (found != 5 || parsed.stamp.size < 0) return false;
    // key may be null, which makes the call a mere check of the text.
    if (key) *key = parsed;
    return true;
}

QString cachedPicturePath(const QString& photoPath, CachedPicture which) {
    const QFileInfo photo(photoPath);
    // A name that isBareFileName refuses gives an empty path, so no cache path is ever built from
    // such a name.
    if (!isBareFileName(photo.fileName())) return {};
    return QDir(photoCacheFolder(photo.path()))
        .filePath(photo.fileName() +
                  (which == CachedPicture::Thumbnail ? kThumbnailSuffix : kScreenSuffix));
}

bool replaceFile(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) return false;
    QFile part;
    bool opened = false;
    // Up to 20 random names are tried; NewOnly makes open fail on a name already taken, so two
    // writers never share a temporary file.
    for (int attempt = 0; attempt < 20 && !opened; ++attempt) {
        part.setFileName(QDir(folder).filePath(
            kPartPrefix + QString::number(QRandomGenerator::global()->generate64(), 16)));
        opened = part.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    }
    if (!opened) return false;
    // The temporary file lies in the target's own folder, so the rename below stays within one
    // file system. A short write or a failed flush counts as failure, and the temporary file is
    // then removed instead of renamed.
    const bool written = part.write(bytes) == bytes.size() && part.flush();
    part.close();
    // rename() replaces the old picture in one step; QFile::rename would refuse.
    if (!written || std::rename(QFile::encodeName(part.fileName()).constData(),
                                QFile::encodeName(path).constData()) != 0) {
        part.remove();
        return false;
    }
    return true;
}

void removeCacheEntry(const QString& photoPath) {
    // Both sizes are removed; a remove that fails, as for a picture never made, is ignored.
    for (CachedPicture which : {CachedPicture::Thumbnail, CachedPicture::Screen}) {
        const QString path = cachedPicturePath(photoPath, which);
        if (!path.isEmpty()) QFile::remove(path);
    }
}

int pruneCache(const QString& photoFolder) {
    const QDir cache(photoCacheFolder(photoFolder));
    if (!cache.exists()) return 0;
    int removed = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList entries =
        cache.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        const QString name = e.fileName();
        bool gone = false;
        // Temporary files are removed only when older than kStalePartSeconds, so a write still
        // under way keeps its file.
        if (name.startsWith(kPartPrefix)) {
            gone = e.lastModified().secsTo(now) > kStalePartSeconds;
        } else {
            // A picture whose photo is gone, or whose derived photo name is not bare, is removed.
            // Files matching neither the prefix nor a suffix are left alone.
            for (const QLatin1StringView suffix : {kThumbnailSuffix, kScreenSuffix}) {
                if (!name.endsWith(suffix)) continue;
                const QString photo = name.chopped(suffix.size());
                gone = !isBareFileName(photo) ||
                       !QFileInfo(QDir(photoFolder).filePath(photo)).isFile();
                break;
            }
        }
        // Only removals that succeed are counted.
        if (gone && QFile::remove(e.absoluteFilePath())) ++removed;
    }
    return removed;
}

}  // namespace studio::production
