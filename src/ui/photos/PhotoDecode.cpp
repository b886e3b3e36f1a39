/*
 * Reads a photo file whole and decodes it through decodeJpeg, adding helpers to choose a decoding
 * scale, to scale exactly to a size, and to turn a picture by quarter turns with
 * production::rotateQuarter.
 */
#include "ui/photos/PhotoDecode.h"

#include "core/production/PhotoRules.h"

#include <QFile>

namespace studio::ui {

JpegPicture decodePhoto(const QString& path, int denominator) {
    QFile file(path);
    // An unreadable file gives a default JpegPicture: a null image with complete false.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return decodeJpeg(file.readAll(), denominator);
}

QImage decodeEighth(const QString& path) {
    const JpegPicture p = decodePhoto(path, 8);
    // A partial picture is discarded, so callers never receive grey-filled data.
    return p.complete ? p.image : QImage();
}

QImage decodeHalf(const QString& path) {
    const JpegPicture p = decodePhoto(path, 2);
    return p.complete ? p.image : QImage();
}

// Halves the denominator from 8 while either side would come out smaller than shown. For example,
// a 4000×3000 photo shown at 800×600: 8 gives 500 wide, which is too small; 4 gives 1000×750, so
// the result is 4.
int denominatorFor(QSize photo, QSize shown) {
    int denominator = 8;
    while (denominator > 1 && (photo.width() / denominator < shown.width() ||
                               photo.height() / denominator < shown.height()))
        denominator /= 2;
    return denominator;
}

QImage scaledTo(const QImage& image, QSize size) {
    if (image.isNull() || image.size() == size) return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage turned(const QImage& image, int quarterTurns) {
    // Brings any count into 0 to 3; for example, -1 becomes 3 and 5 becomes 1.
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (image.isNull() || turns == 0) return image;
    // Converted to 32 bits per pixel, so rotateQuarter can move each pixel as one quint32.
    QImage current = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                   : QImage::Format_RGB32);
    const production::Turn turn =
        turns == 3 ? production::Turn::CounterClockwise : production::Turn::Clockwise;
    // A half turn is two clockwise quarters; three quarters is a single counterclockwise one.
    for (int i = 0; i < (turns == 2 ? 2 : 1); ++i) {
        // The new image has width and height swapped.
        QImage out(current.height(), current.width(), current.format());
        production::rotateQuarter(reinterpret_cast<const quint32*>(current.constBits()),
                                  current.width(), current.height(), current.bytesPerLine() / 4,
                                  reinterpret_cast<quint32*>(out.bits()), out.bytesPerLine() / 4,
                                  turn);
        current = out;
    }
    return current;
}

}  // namespace studio::ui
