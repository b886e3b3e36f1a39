#pragma once

#include "ui/photos/JpegCodec.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace studio::ui {

// A photo file decoded at 1/denominator of its size (1, 2, 4 or 8). Safe on any
// thread; reads the whole file once.
JpegPicture decodePhoto(const QString& path, int denominator);
// The file decoded at one-eighth scale, no more; null when it cannot be read or
// its picture data is damaged.
QImage decodeEighth(const QString& path);
// The file decoded at half scale, the same way.
QImage decodeHalf(const QString& path);

// The smallest decoding scale (8, 4, 2 or 1) that still gives at least the size
// shown from a photo of the given size.
int denominatorFor(QSize photo, QSize shown);

// The picture turned by quarter turns (positive: clockwise), every pixel kept.
QImage turned(const QImage& image, int quarterTurns);
// A picture smoothly scaled to exactly size.
QImage scaledTo(const QImage& image, QSize size);

}  // namespace studio::ui
