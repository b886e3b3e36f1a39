/*
 * Size rules and grid geometry for the photo gallery and the full-screen view, plus pixel helpers
 * for decoding and rotating. thumbnailFit and screenFit share one two-step fit. cellRect,
 * galleryExtent and cellAt are all built on the same cell size and gap, so cellAt checks its guess
 * against cellRect.
 */
#include "core/production/PhotoRules.h"

#include <cmath>

namespace studio::production {
namespace {

// std::nearbyint uses the current rounding mode, which is round-half-to-even by default: 300 × 106
// / 400 = 79.5 gives 80.
int scaled(int value, int to, int from) {
    return int(std::nearbyint(double(value) * to / from));
}

// Both size rules are the same two steps with different limits.
QSize fit(QSize p, int heightLimit, int newHeight, int widthLimit, int newWidth) {
    int w = p.width();
    int h = p.height();
    // Empty or negative sizes come back unchanged, which also keeps scaled from dividing by zero.
    if (w <= 0 || h <= 0) return p;
    if (h >= w && h >= heightLimit) {
        w = scaled(w, newHeight, h);
        h = newHeight;
    }
    // This step sees the first step's result. For example, 400 × 300 skips the height step, then
    // becomes 143 × 107 (300 × 143 / 400 = 107.25).
    if (w >= h && w >= widthLimit) {
        h = scaled(h, newWidth, w);
        w = newWidth;
    }
    return {w, h};
}

}  // namespace

QSize thumbnailFit(QSize picture) {
    return fit(picture, 116, 106, 153, 143);
}

QSize screenFit(QSize picture) {
    return fit(picture, 768, 768, 1024, 1024);
}

QRect cellRect(int index) {
    // Index 7 is column 2, row 1: left 2 + 2 × 155 = 312, top 2 + 1 × 118 = 120.
    const int column = index % kCellsPerRow;
    const int row = index / kCellsPerRow;
    return {kCellGap + column * (kCellWidth + kCellGap), kCellGap + row * (kCellHeight + kCellGap),
            kCellWidth, kCellHeight};
}

QSize galleryExtent(int count) {
    // Rows round up, so 6 cells take two rows; the width is always 2 + 5 × 155 = 777.
    const int rows = (count + kCellsPerRow - 1) / kCellsPerRow;
    return {kCellGap + kCellsPerRow * (kCellWidth + kCellGap),
            kCellGap + rows * (kCellHeight + kCellGap)};
}

int cellAt(QPoint point, int count) {
    if (point.x() < kCellGap || point.y() < kCellGap) return -1;
    const int column = (point.x() - kCellGap) / (kCellWidth + kCellGap);
    const int row = (point.y() - kCellGap) / (kCellHeight + kCellGap);
    if (column >= kCellsPerRow) return -1;
    const int index = row * kCellsPerRow + column;
    // Division alone maps a point in a gap to the cell before it: x = 155 gives column 0, but cell
    // 0 ends at x = 154, so contains rejects the point.
    if (index >= count || !cellRect(index).contains(point)) return -1;
    return index;
}

QRect pictureRectInCell(QRect cell, QSize picture) {
    const QRect r(cell.left() + (cell.width() - picture.width()) / 2,
                  cell.top() + (cell.height() - picture.height()) / 2, picture.width(),
                  picture.height());
    return r.intersected(cell);
}

QSize eighthScale(QSize picture) {
    return {qMax(1, picture.width() / 8), qMax(1, picture.height() / 8)};
}

void rotateQuarter(const quint32* source, int width, int height, qsizetype sourceStride,
                   quint32* destination, qsizetype destinationStride, Turn turn) {
    // Destination is height wide and width high. Clockwise, its row y is source
    // column y read upwards; counter-clockwise, its row y is source column
    // width-1-y read downwards.
    for (int y = 0; y < width; ++y) {
        quint32* out = destination + y * destinationStride;
        if (turn == Turn::Clockwise) {
            const quint32* in = source + y + (height - 1) * sourceStride;
            for (int x = 0; x < height; ++x, in -= sourceStride) out[x] = *in;
        } else {
            const quint32* in = source + (width - 1 - y);
            for (int x = 0; x < height; ++x, in += sourceStride) out[x] = *in;
        }
    }
}

}  // namespace studio::production
