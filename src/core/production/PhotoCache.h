#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

namespace studio::production {

// The thumbnail cache of an order's photos: a hidden folder inside the order's
// photo folder holding, per photo, its gallery thumbnail and its full-screen
// picture as small JPEG files. Each cached picture carries the key of the photo it
// was made from (file size and modification time) and the quarter turns the
// operator gave the photo, so a photo replaced under the same name is never shown
// with the old pictures. The photos themselves are never changed; the cache is
// derived from them, and whatever of it is missing, stale or broken is made again.
QString photoCacheFolderName();
QString photoCacheFolder(const QString& photoFolder);

// What a cached picture must match: the photo file's size and modification time.
struct PhotoStamp {
    qint64 size = -1;
    qint64 modified = 0;  // milliseconds since the epoch
    bool exists() const { return size >= 0; }
    friend bool operator==(const PhotoStamp&, const PhotoStamp&) = default;
};
PhotoStamp photoStamp(const QString& photoPath);

struct CacheKey {
    PhotoStamp stamp;
    QSize pixels;   // the photo's own size, untouched by turns
    int turns = 0;  // quarter turns clockwise, 0 to 3
};
QByteArray cacheKeyText(const CacheKey& key);
// False for a text that is no key of this cache.
bool parseCacheKey(const QByteArray& text, CacheKey* key);

enum class CachedPicture { Thumbnail, Screen };
// Where a photo's cached picture lies; empty when the photo's name is no bare
// file name.
QString cachedPicturePath(const QString& photoPath, CachedPicture which);

// Writes bytes as path, replacing what is there in one step (through a temporary
// file and a rename), so no reader ever sees half a picture. Not flushed to the
// disk: a picture lost in a power cut is made again.
bool replaceFile(const QString& path, const QByteArray& bytes);
// Removes the photo's cached pictures.
void removeCacheEntry(const QString& photoPath);
// Removes the cached pictures of photos that are no longer in the folder and the
// temporary files an interrupted write left behind; returns how many files went.
int pruneCache(const QString& photoFolder);

}  // namespace studio::production
