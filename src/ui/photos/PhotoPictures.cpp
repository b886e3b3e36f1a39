/*
 * Produces a photo's two cached pictures, the full-screen one and the gallery thumbnail, and reads
 * them back. render decodes the JPEG once at a reduced scale and derives the screen picture and
 * then the thumbnail from it. store writes both with the cache key text embedded in each JPEG, and
 * readCachedPicture accepts a cached file only when that key's stamp matches the photo's current
 * stamp. makePhotoPictures and turnPhotoPictures hold one process-wide mutex while they check and
 * write entries. galleryThumbnail takes the quickest source for a cell: the cache, the EXIF
 * thumbnail or a scaled-down decode, and flags the last two for a later cache entry.
 */
#include "ui/photos/PhotoPictures.h"

#include "core/production/PhotoExif.h"
#include "core/production/PhotoRules.h"
#include "ui/photos/JpegCodec.h"
#include "ui/photos/PhotoDecode.h"

#include <QFile>
#include <QMutex>

namespace studio::ui {
namespace {

using production::CachedPicture;
using production::CacheKey;
using production::PhotoStamp;

constexpr int kThumbnailQuality = 88;
constexpr int kScreenQuality = 88;

// Writers of this process take turns, so an entry checked is still the entry
// replaced; between processes each picture is replaced in one step.
QMutex& cacheWriters() {
    // A function-local static, so there is one mutex for the whole process, and C++ constructs it
    // once even when first reached from several threads.
    static QMutex mutex;
    return mutex;
}

QSize turnedSize(QSize size, int turns) {
    // Odd counts swap width and height: a 4000×3000 photo turned 1 or 3 times is 3000×4000, and
    // turned 2 times it stays 4000×3000. -1 % 2 is -1, which is non-zero, so a negative odd count
    // transposes too.
    return turns % 2 ? size.transposed() : size;
}

bool readFile(const QString& path, QByteArray* bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    *bytes = file.readAll();
    // The device's error state is checked after reading, so a read that stopped on an error
    // returns false even though some bytes were stored.
    return file.error() == QFileDevice::NoError;
}

// The two pictures of a photo turned by turns, from one decode; not cached.
PhotoPictures render(const QString& photoPath, int turns, CacheKey* key) {
    PhotoPictures pictures;
    const PhotoStamp stamp = production::photoStamp(photoPath);
    QByteArray bytes;
    // A missing file returns the default Missing state and leaves *key untouched; every failure
    // after this point reports Broken.
    if (!stamp.exists()) return pictures;
    pictures.state = PhotoState::Broken;
    if (!readFile(photoPath, &bytes)) return pictures;
    QSize size = readJpegHeader(bytes).size;
    JpegPicture decoded;
    if (size.isValid()) {
        // shown is the screen fit of the turned photo, turned back to the file's orientation, so
        // that denominatorFor compares two sizes in the same orientation.
        const QSize shown = production::screenFit(turnedSize(size, turns));
        decoded = decodeJpeg(bytes, denominatorFor(size, turnedSize(shown, turns)));
    } else {
        // Without a readable header size, the photo is decoded at full scale and its size is taken
        // from the decode.
        decoded = decodeJpeg(bytes, 1);
        size = decoded.size;
    }
    if (!decoded.complete || decoded.image.isNull() || !size.isValid()) return pictures;
    const QSize screen = production::screenFit(turnedSize(size, turns));
    // The decode is in the file's orientation. It is scaled to the screen size turned back, then
    // turned, and the thumbnail is scaled from that screen picture rather than decoded again.
    pictures.screen = turned(scaledTo(decoded.image, turnedSize(screen, turns)), turns);
    pictures.thumbnail =
        scaledTo(pictures.screen, production::thumbnailFit(turnedSize(size, turns)));
    pictures.turns = turns;
    pictures.state = PhotoState::Ready;
    *key = {stamp, size, turns};
    return pictures;
}

void store(const QString& photoPath, const PhotoPictures& pictures, const CacheKey& key) {
    // The same key text goes into both JPEGs, and readCachedPicture parses it back from the header
    // comment.
    const QByteArray text = production::cacheKeyText(key);
    // The screen picture first: a thumbnail in the cache promises its picture.
    production::replaceFile(production::cachedPicturePath(photoPath, CachedPicture::Screen),
                            encodeJpeg(pictures.screen, kScreenQuality, text));
    production::replaceFile(production::cachedPicturePath(photoPath, CachedPicture::Thumbnail),
                            encodeJpeg(pictures.thumbnail, kThumbnailQuality, text));
}

// Both cached pictures, when the entry is whole and up to date.
bool readEntry(const QString& photoPath, const PhotoStamp& stamp, PhotoPictures* pictures) {
    CacheKey thumbnailKey, screenKey;
    // Both files must match the current stamp and record the same turns; a thumbnail and a screen
    // picture from different turnings reject the whole entry.
    if (!readCachedPicture(photoPath, CachedPicture::Thumbnail, stamp, &pictures->thumbnail,
                           &thumbnailKey) ||
        !readCachedPicture(photoPath, CachedPicture::Screen, stamp, &pictures->screen,
                           &screenKey) ||
        thumbnailKey.turns != screenKey.turns)
        return false;
    pictures->turns = thumbnailKey.turns;
    pictures->state = PhotoState::Ready;
    return true;
}

}  // namespace

bool readCachedPicture(const QString& photoPath, CachedPicture which, const PhotoStamp& stamp,
                       QImage* image, CacheKey* key) {
    const QString path = production::cachedPicturePath(photoPath, which);
    QByteArray bytes;
    if (path.isEmpty() || !stamp.exists() || !readFile(path, &bytes)) return false;
    CacheKey found;
    // A stamp that differs means the photo file changed after the entry was written.
    if (!production::parseCacheKey(readJpegHeader(bytes).comment, &found) || found.stamp != stamp)
        return false;
    // Cached pictures are already at their final size, so they are decoded at full scale.
    const JpegPicture picture = decodeJpeg(bytes, 1);
    if (!picture.complete) return false;
    *image = picture.image;
    if (key) *key = found;
    return true;
}

bool hasCachedPictures(const QString& photoPath) {
    const PhotoStamp stamp = production::photoStamp(photoPath);
    if (!stamp.exists()) return false;
    for (CachedPicture which : {CachedPicture::Thumbnail, CachedPicture::Screen}) {
        QFile file(production::cachedPicturePath(photoPath, which));
        CacheKey key;
        // Only the first 1024 bytes are parsed for the key, and nothing is decoded, so this checks
        // the keys and not whether the pictures decode.
        if (!file.open(QIODevice::ReadOnly) ||
            !production::parseCacheKey(readJpegHeader(file.read(1024)).comment, &key) ||
            key.stamp != stamp)
            return false;
    }
    return true;
}

PhotoPictures makePhotoPictures(const QString& photoPath) {
    CacheKey key;
    // The slow decode runs before the lock is taken, so several photos decode at once; only the
    // check and the write take turns.
    const PhotoPictures made = render(photoPath, 0, &key);
    QMutexLocker lock(&cacheWriters());
    if (made.state != PhotoState::Ready) {
        production::removeCacheEntry(photoPath);
        return made;
    }
    PhotoPictures existing;
    // A matching entry written meanwhile may carry turns. It is returned as is, so the 0-turn
    // render never overwrites a turning.
    if (readEntry(photoPath, key.stamp, &existing)) return existing;
    store(photoPath, made, key);
    return made;
}

PhotoPictures screenPictures(const QString& photoPath) {
    const PhotoStamp stamp = production::photoStamp(photoPath);
    if (!stamp.exists()) return {};
    PhotoPictures pictures;
    CacheKey key;
    // Only the screen file is read, so the returned thumbnail stays null.
    if (readCachedPicture(photoPath, CachedPicture::Screen, stamp, &pictures.screen, &key)) {
        pictures.turns = key.turns;
        pictures.state = PhotoState::Ready;
        return pictures;
    }
    return makePhotoPictures(photoPath);
}

PhotoPictures turnPhotoPictures(const QString& photoPath, int quarterTurns) {
    // The lock covers the read, the turning and the write, so two turnings of one photo in this
    // process cannot interleave.
    QMutexLocker lock(&cacheWriters());
    const PhotoStamp stamp = production::photoStamp(photoPath);
    CacheKey key;
    QImage screen;
    if (!readCachedPicture(photoPath, CachedPicture::Screen, stamp, &screen, &key)) {
        // With no valid screen picture cached, the photo is rendered at 0 turns, and render sets
        // key.turns to 0.
        PhotoPictures made = render(photoPath, 0, &key);
        if (made.state != PhotoState::Ready) return made;
        screen = made.screen;
    }
    // The double modulo keeps the total in 0..3 for negative input: key.turns 0 with quarterTurns
    // -1 gives -1 % 4 = -1, then (-1 + 4) % 4 = 3. Turns 3 with 2 more gives 1.
    const int turns = ((key.turns + quarterTurns) % 4 + 4) % 4;
    const QSize size = turnedSize(key.pixels, turns);
    const QSize shown = production::screenFit(size);
    PhotoPictures pictures;
    // The cached picture is already turned by key.turns, so only the difference is applied.
    QImage rotated = turned(screen, turns - key.turns);
    // The cached picture is reused only when it covers the new screen size in both dimensions, so
    // it is only ever scaled down.
    if (rotated.width() >= shown.width() && rotated.height() >= shown.height()) {
        pictures.screen = scaledTo(rotated, shown);
        pictures.thumbnail = scaledTo(pictures.screen, production::thumbnailFit(size));
        pictures.turns = turns;
        pictures.state = PhotoState::Ready;
        // Only the turns change in the stored key; the stamp and the file's pixel size carry over.
        key.turns = turns;
    } else {
        // Turned back from portrait, the cached picture is too small for the
        // screen: the photo is decoded again.
        pictures = render(photoPath, turns, &key);
        if (pictures.state != PhotoState::Ready) return pictures;
    }
    store(photoPath, pictures, key);
    return pictures;
}

GalleryThumbnail galleryThumbnail(const QString& photoPath) {
    GalleryThumbnail result;
    const PhotoStamp stamp = production::photoStamp(photoPath);
    if (!stamp.exists()) return result;
    if (readCachedPicture(photoPath, CachedPicture::Thumbnail, stamp, &result.image)) {
        result.state = PhotoState::Ready;
        result.source = ThumbnailSource::Cache;
        return result;
    }
    const QByteArray embedded = production::exifThumbnail(photoPath);
    // An EXIF thumbnail fills the cell at once, and picturesLater asks for the full cache entry
    // afterwards.
    if (!embedded.isEmpty()) {
        const JpegPicture exif = decodeJpeg(embedded, 1);
        if (exif.complete && !exif.image.isNull()) {
            result.image = scaledTo(exif.image, production::thumbnailFit(exif.image.size()));
            result.state = PhotoState::Ready;
            result.source = ThumbnailSource::Exif;
            result.picturesLater = true;
            return result;
        }
    }
    // A decode of one eighth (or what a small photo needs for its cell) shows the
    // cell soon; both pictures are made afterwards.
    QByteArray bytes;
    result.state = PhotoState::Broken;
    if (!readFile(photoPath, &bytes)) return result;
    const QSize size = readJpegHeader(bytes).size;
    const JpegPicture decoded = decodeJpeg(
        bytes, size.isValid() ? denominatorFor(size, production::thumbnailFit(size)) : 1);
    if (!decoded.complete || decoded.image.isNull()) {
        // Cut short or damaged: an entry of an earlier photo of that name goes too.
        production::removeCacheEntry(photoPath);
        return result;
    }
    // The fit is taken from the decoded size, which may be smaller than the file's.
    result.image = scaledTo(decoded.image, production::thumbnailFit(decoded.image.size()));
    result.state = PhotoState::Ready;
    result.source = ThumbnailSource::ScaledDecode;
    result.picturesLater = true;
    return result;
}

}  // namespace studio::ui
