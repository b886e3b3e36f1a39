#pragma once

#include "core/store/DataFolder.h"

#include <QString>
#include <QStringList>

namespace studio::production {

// An order's raw photos: the folder xuanpian/<kehuid> of the data folder.
QString orderPhotoFolder(const DataFolder& folder, qint64 kehuid);

// A name usable as a file directly inside a folder: not empty, no folder part, not
// "." or "..", no character a file system refuses. Names from the database and
// from other folders go through this before they become a path.
bool isBareFileName(const QString& name);
// The file's path inside folder; empty when name is not a bare file name.
QString photoPath(const QString& folder, const QString& name);

// The JPEG files (*.jpe, *.jpg, *.jpeg, any case) directly in a folder, as bare
// names in file-name order: at most limit of them, with the full number kept.
struct PhotoListing {
    QStringList names;
    int total = 0;
    bool truncated() const { return total > names.size(); }
};
PhotoListing listPhotos(const QString& folder, int limit);
bool isJpegName(const QString& name);

// What the viewer says when a folder holds more photos than a gallery does.
QString tooManyPhotosMessage(int total, int shown);

}  // namespace studio::production
