/*
 * A fixed-size framed label that shows picture bytes scaled to fit, plus a helper that turns a
 * picture file into BMP bytes.
 */
#include "ui/catalogue/PictureBox.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace studio::ui {

PictureBox::PictureBox(const QSize& size, QWidget* parent) : QLabel(parent) {
    setFixedSize(size);
    setFrameShape(QFrame::Box);
    setAlignment(Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background: white;"));
}

bool PictureBox::showPicture(const QByteArray& bytes) {
    QPixmap picture;
    if (bytes.isEmpty() || !picture.loadFromData(bytes)) {
        clearPicture();
        return false;
    }
    // Four pixels smaller than the box in each direction, to clear the frame, with the aspect
    // ratio kept.
    setPixmap(picture.scaled(size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return true;
}

void PictureBox::clearPicture() {
    setPixmap(QPixmap());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler runs first, then the signal.
    QLabel::mouseDoubleClickEvent(event);
    Q_EMIT doubleClicked();
}

QByteArray pictureFileAsBmp(const QString& path, const QSize& maxSize) {
    QImageReader reader(path);
    // Applies the orientation stored in the file before any scaling.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) return {};
    // Only scales down; a picture already within maxSize keeps its size.
    if (maxSize.isValid() && (image.width() > maxSize.width() || image.height() > maxSize.height()))
        image = image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converted to RGB888 first, which drops any alpha; empty if saving fails.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP")) return {};
    return bytes;
}

}  // namespace studio::ui
