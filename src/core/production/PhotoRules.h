#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace studio::production {

// The gallery: grey cells of 153 × 116 pixels, five to a row, 2 pixels apart.
inline constexpr int kCellWidth = 153;
inline constexpr int kCellHeight = 116;
inline constexpr int kCellGap = 2;
inline constexpr int kCellsPerRow = 5;
// A gallery holds at most this many cells; a larger folder shows its first ones.
inline constexpr int kGalleryLimit = 10000;

// Size of a thumbnail in its cell: pictures at least a cell high become 106 high,
// then pictures at least a cell wide become 143 wide, each keeping its aspect.
// Ties round to even.
QSize thumbnailFit(QSize picture);
// Size of a photo on the full-screen view: at most 768 high and 1024 wide by the
// same two steps.
QSize screenFit(QSize picture);

// Top-left corner of cell index, and the whole gallery's size for count cells.
QRect cellRect(int index);
QSize galleryExtent(int count);
// Cell under a point of the gallery, -1 between cells or past the last one.
int cellAt(QPoint point, int count);
// Where a picture of the given size is drawn in its cell: centred, and cut to the
// cell when a picture below the fit limits is still larger than the cell.
QRect pictureRectInCell(QRect cell, QSize picture);

// Requested size for a one-eighth-scale decode. Whole eighths, so the decoder's
// own 1/8 scaling applies without a second resampling.
QSize eighthScale(QSize picture);

// Quarter turns of 32-bit pixels: every source pixel lands on exactly one
// destination pixel, for any width and height. The destination is h × w.
enum class Turn { Clockwise, CounterClockwise };
void rotateQuarter(const quint32* source, int width, int height, qsizetype sourceStride,
                   quint32* destination, qsizetype destinationStride, Turn turn);

}  // namespace studio::production
