#pragma once

#include <QByteArray>
#include <QString>

namespace studio::production {

// The JPEG thumbnail a camera embeds in the photo's EXIF block; empty when the
// file has none. Reads only the file's header segments, never the picture.
QByteArray exifThumbnail(const QString& path);

// The photo's EXIF tags as lines "name: value", grouped by block; empty when the
// file has no EXIF block.
QString exifText(const QString& path);

}  // namespace studio::production
