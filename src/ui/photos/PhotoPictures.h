#pragma once

#include "core/production/PhotoCache.h"

#include <QImage>
#include <QString>

namespace studio::ui {

enum class PhotoState {
    Ready,
    Missing,  // no such file (any more)
    Broken,   // a file whose picture cannot be decoded whole: cut short, damaged, no JPEG
};

// A photo's two pictures as the order's cache keeps them.
struct PhotoPictures {
    PhotoState state = PhotoState::Missing;
    QImage thumbnail;  // for a gallery cell
    QImage screen;     // for the full-screen view
    int turns = 0;     // quarter turns clockwise the operator gave the photo
};

// The photo's cached picture, when the entry was made from the photo as it is now
// (stamp: the file's size and time).
bool readCachedPicture(const QString& photoPath, production::CachedPicture which,
                       const production::PhotoStamp& stamp, QImage* image,
                       production::CacheKey* key = nullptr);

// Whether both of the photo's cached pictures were made from it as it is now;
// reads only their first bytes.
bool hasCachedPictures(const QString& photoPath);
// Decodes the photo once, at the smallest scale that still gives its full-screen
// size, and caches both pictures. An entry for the photo as it is now that
// appeared meanwhile (from the full-screen view, or another desk) is kept and
// returned instead. A broken photo leaves no entry. Safe on any thread.
PhotoPictures makePhotoPictures(const QString& photoPath);
// The full-screen picture: the cached one, else made and cached.
PhotoPictures screenPictures(const QString& photoPath);
// Turns the photo's pictures by quarter turns (positive: clockwise) and caches
// them turned; the photo file is never changed.
PhotoPictures turnPhotoPictures(const QString& photoPath, int quarterTurns);

// Where a gallery thumbnail came from.
enum class ThumbnailSource { None, Cache, Exif, ScaledDecode };
struct GalleryThumbnail {
    QImage image;
    PhotoState state = PhotoState::Missing;
    ThumbnailSource source = ThumbnailSource::None;
    // Shown without a cache entry: the entry is still to be made.
    bool picturesLater = false;
};
// A gallery cell's thumbnail: the cached one; else, as fast as the cell can be
// filled, the photo's EXIF thumbnail or the photo decoded at one eighth (the
// cache entry to be made afterwards). Safe on any thread.
GalleryThumbnail galleryThumbnail(const QString& photoPath);

}  // namespace studio::ui
