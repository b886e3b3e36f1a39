#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace studio::ui {

// What the segments before a JPEG's picture data say: its size and its first
// comment. Invalid size when the data is no JPEG.
struct JpegHeader {
    QSize size;
    QByteArray comment;
};
JpegHeader readJpegHeader(const QByteArray& data);

// A JPEG decoded at 1/denominator of its size (1, 2, 4 or 8), the decoder
// computing only what that size needs.
struct JpegPicture {
    QImage image;  // RGB32; null when the data could not be decoded at all
    QSize size;    // the JPEG's own size
    // False when the picture data stopped short or was damaged: the decoder
    // fills what is missing with grey, which must never pass for the photo.
    bool complete = false;
};
JpegPicture decodeJpeg(const QByteArray& data, int denominator);

// The picture as a baseline JPEG carrying comment as its first segment.
QByteArray encodeJpeg(const QImage& image, int quality, const QByteArray& comment);

}  // namespace studio::ui
