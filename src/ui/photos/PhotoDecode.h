#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace studio::ui {

// Where a gallery thumbnail came from.
enum class ThumbnailSource { None, Exif, ScaledDecode };

// A photo's gallery thumbnail at its cell size: the embedded EXIF thumbnail when
// there is a usable one, else the file decoded at one-eighth scale (or at 1/4,
// 1/2 when an eighth would be smaller than the cell). Null when the file cannot
// be read. Safe on any thread.
QImage decodeThumbnail(const QString& path, ThumbnailSource* source = nullptr);
// The file decoded at one-eighth scale, no more.
QImage decodeEighth(const QString& path);

// A photo for the full-screen view, turned by quarter turns (positive:
// clockwise) and at its screen size: decoded at the smallest scale (1/8, 1/4,
// 1/2, 1) still at least that large, then smoothly scaled. *fullSize gets the
// photo's own size. Safe on any thread.
QImage decodeForScreen(const QString& path, int quarterTurns = 0, QSize* fullSize = nullptr);
// The file decoded at half scale.
QImage decodeHalf(const QString& path);

// The picture turned by quarter turns (positive: clockwise), every pixel kept.
QImage turned(const QImage& image, int quarterTurns);

}  // namespace studio::ui
