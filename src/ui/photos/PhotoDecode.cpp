#include "ui/photos/PhotoDecode.h"

#include "core/production/PhotoExif.h"
#include "core/production/PhotoRules.h"

#include <QBuffer>
#include <QImageReader>

namespace studio::ui {
namespace {

QImage scaledTo(const QImage& image, QSize size) {
    if (image.isNull() || image.size() == size) return image;
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Decodes at 1/denominator of the photo's size; the JPEG decoder scales by 1/2,
// 1/4 and 1/8 while decoding, so only what is needed is computed.
QImage decodeScaled(const QString& path, int denominator, QSize* fullSize) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (fullSize) *fullSize = size;
    if (!size.isValid()) return {};
    if (denominator > 1)
        reader.setScaledSize(
            QSize(qMax(1, size.width() / denominator), qMax(1, size.height() / denominator)));
    return reader.read();
}

// The smallest decoding scale that still gives at least the size shown.
int denominatorFor(QSize size, QSize shown) {
    int denominator = 8;
    while (denominator > 1 && (size.width() / denominator < shown.width() ||
                               size.height() / denominator < shown.height()))
        denominator /= 2;
    return denominator;
}

}  // namespace

QImage decodeEighth(const QString& path) {
    return decodeScaled(path, 8, nullptr);
}

QImage decodeHalf(const QString& path) {
    return decodeScaled(path, 2, nullptr);
}

QImage decodeThumbnail(const QString& path, ThumbnailSource* source) {
    if (source) *source = ThumbnailSource::None;
    const QByteArray embedded = production::exifThumbnail(path);
    QImage image;
    if (!embedded.isEmpty()) {
        QBuffer buffer;
        buffer.setData(embedded);
        QImageReader reader(&buffer);
        reader.setAutoTransform(false);
        image = reader.read();
        if (!image.isNull() && source) *source = ThumbnailSource::Exif;
    }
    if (image.isNull()) {
        // A camera's photo is decoded at one eighth; a photo so small that its
        // eighth would not fill the cell at a larger scale.
        QSize size;
        {
            QImageReader probe(path);
            size = probe.size();
        }
        if (size.isValid())
            image =
                decodeScaled(path, denominatorFor(size, production::thumbnailFit(size)), nullptr);
        if (!image.isNull() && source) *source = ThumbnailSource::ScaledDecode;
    }
    if (image.isNull()) return {};
    return scaledTo(image, production::thumbnailFit(image.size()));
}

QImage decodeForScreen(const QString& path, int quarterTurns, QSize* fullSize) {
    QImageReader probe(path);
    const QSize size = probe.size();
    if (fullSize) *fullSize = size;
    if (!size.isValid()) return {};
    const bool across = quarterTurns % 2 != 0;
    const QSize shown = production::screenFit(across ? size.transposed() : size);
    const QSize target = across ? shown.transposed() : shown;
    return turned(scaledTo(decodeScaled(path, denominatorFor(size, target), nullptr), target),
                  quarterTurns);
}

QImage turned(const QImage& image, int quarterTurns) {
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (image.isNull() || turns == 0) return image;
    QImage current = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                   : QImage::Format_RGB32);
    const production::Turn turn =
        turns == 3 ? production::Turn::CounterClockwise : production::Turn::Clockwise;
    for (int i = 0; i < (turns == 2 ? 2 : 1); ++i) {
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
