#pragma once

#include <QByteArray>
#include <QString>

namespace studio::testdata {

// Tags written into the EXIF block beside the thumbnail.
struct ExifTags {
    QString make = QStringLiteral("Studio Bench");
    QString model = QStringLiteral("Synthetic 24MP");
    QString dateTime = QStringLiteral("2026:05:01 10:30:00");
};

// The JPEG with an EXIF block (APP1) holding the given JPEG as its thumbnail,
// as a camera writes it. Plain bytes, no image library: usable by the photo
// generator and by tests. Empty when the thumbnail does not fit a segment.
QByteArray withExifThumbnail(const QByteArray& jpeg, const QByteArray& thumbnailJpeg,
                             const ExifTags& tags = {});

}  // namespace studio::testdata
