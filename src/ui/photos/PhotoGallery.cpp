/*
 * PhotoGallery is a scroll area that paints a grid of thumbnail cells, taking their geometry from
 * production's cellRect, cellAt and galleryExtent. setPhotos takes the images PhotoThumbnails
 * already holds and requests the rest. thumbnailReady fills cells as images arrive, and completed
 * is emitted when the last cell becomes ready. Scrolling and resizing ask for the visible missing
 * thumbnails first. A press highlights a cell, and clicks, double-clicks and context menus are
 * passed on as signals carrying the cell index.
 */
#include "ui/photos/PhotoGallery.h"

#include "core/production/PhotoRules.h"
#include "ui/photos/PhotoThumbnails.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

namespace studio::ui {
namespace {

// The background of each ready cell; the second colour marks the pressed cell.
const QColor kCellColour(192, 192, 192);
const QColor kPressedColour(0, 70, 140);

}  // namespace

PhotoGallery::PhotoGallery(PhotoThumbnails* thumbnails, QWidget* parent)
    : QAbstractScrollArea(parent), thumbnails_(thumbnails) {
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(production::kCellHeight / 4);
    connect(thumbnails_, &PhotoThumbnails::ready, this, &PhotoGallery::thumbnailReady);
}

void PhotoGallery::setPhotos(const QStringList& paths, bool keepPosition) {
    // The old position is restored only after the range has been updated, and setValue clamps it
    // if the new list is shorter.
    const int position = keepPosition ? verticalScrollBar()->value() : 0;
    paths_ = paths;
    indexOf_.clear();
    images_.assign(size_t(paths.size()), QImage());
    ready_.assign(size_t(paths.size()), false);
    readyCount_ = 0;
    pressed_ = -1;
    QStringList missing;
    for (int i = 0; i < paths.size(); ++i) {
        // A path may appear more than once; each of its indices is recorded, so every copy gets
        // the image.
        indexOf_[paths[i]].append(i);
        if (thumbnails_->has(paths[i]))
            markReady(i, thumbnails_->image(paths[i]));
        else
            missing << paths[i];
    }
    updateScrollRange();
    verticalScrollBar()->setValue(position);
    thumbnails_->request(missing);
    // Called once the scroll position is set, so the cells it finds are the ones actually shown.
    preferVisible();
    viewport()->update();
    // When every image was already held, no ready signal will follow, so completed is emitted
    // here.
    if (isComplete()) Q_EMIT completed();
}

QImage PhotoGallery::thumbnail(int index) const {
    return index >= 0 && index < count() ? images_[size_t(index)] : QImage();
}

void PhotoGallery::thumbnailReady(const QString& path, const QImage& image) {
    const auto it = indexOf_.constFind(path);
    // Images for paths outside the current list, such as those from an earlier setPhotos, are
    // ignored.
    if (it == indexOf_.constEnd()) return;
    const bool wasComplete = isComplete();
    for (int index : *it) {
        // A cell already shown takes the picture that replaced its thumbnail.
        markReady(index, image);
        viewport()->update(cellInViewport(index));
    }
    // Emitted only on the change to complete, not again for replacement images.
    if (!wasComplete && isComplete()) Q_EMIT completed();
}

void PhotoGallery::markReady(int index, const QImage& image) {
    images_[size_t(index)] = image;
    // Each index is counted once, even when a later image replaces its thumbnail.
    if (!ready_[size_t(index)]) ++readyCount_;
    ready_[size_t(index)] = true;
}

QPoint PhotoGallery::contentOffset() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QRect PhotoGallery::cellInViewport(int index) const {
    return production::cellRect(index).translated(-contentOffset());
}

int PhotoGallery::cellAtViewport(QPoint point) const {
    return production::cellAt(point + contentOffset(), count());
}

QList<int> PhotoGallery::visibleCells() const {
    QList<int> cells;
    const QRect shown(contentOffset(), viewport()->size());
    const int rowHeight = production::kCellHeight + production::kCellGap;
    // Rows are estimated from the offsets, and each cell's rectangle is then tested against the
    // shown area, so the estimate only needs to cover the visible rows.
    const int firstRow = qMax(0, (shown.top() - production::kCellGap) / rowHeight);
    const int lastRow = qMax(0, shown.bottom() / rowHeight);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = 0; column < production::kCellsPerRow; ++column) {
            const int index = row * production::kCellsPerRow + column;
            if (index < count() && production::cellRect(index).intersects(shown)) cells << index;
        }
    return cells;
}

void PhotoGallery::preferVisible() {
    QStringList wanted;
    for (int index : visibleCells())
        if (!ready_[size_t(index)]) wanted << paths_[index];
    // Only visible cells still without an image are passed on.
    if (!wanted.isEmpty()) thumbnails_->prefer(wanted);
}

void PhotoGallery::updateScrollRange() {
    const QSize extent = production::galleryExtent(count());
    // When the content fits, the range is 0 and the bar cannot move.
    verticalScrollBar()->setRange(0, qMax(0, extent.height() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, qMax(0, extent.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void PhotoGallery::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QRect dirty = event->rect();
    for (int index : visibleCells()) {
        // Cells not ready yet stay as plain background.
        if (!ready_[size_t(index)]) continue;
        const QRect cell = cellInViewport(index);
        if (!cell.intersects(dirty)) continue;
        painter.fillRect(cell, index == pressed_ ? kPressedColour : kCellColour);
        const QImage& image = images_[size_t(index)];
        // A ready cell with a null image is a photo that could not be shown.
        if (image.isNull()) {
            paintPlaceholder(painter, index, cell);
            continue;
        }
        // The picture is centred on the cell, and source is place shifted by that centred corner.
        // For example, a 300 px wide picture in a 200 px cell is centred 50 px left of the cell,
        // so a place spanning the cell reads image columns 50 to 249.
        const QRect place = production::pictureRectInCell(cell, image.size());
        // A picture larger than its cell shows its middle part.
        const QRect source(
            place.topLeft() - QPoint(cell.left() + (cell.width() - image.width()) / 2,
                                     cell.top() + (cell.height() - image.height()) / 2),
            place.size());
        painter.drawImage(place, image, source);
    }
}

void PhotoGallery::paintPlaceholder(QPainter& painter, int index, const QRect& cell) {
    // The photo cannot be shown: its cell says which file it is and why.
    const QString& path = paths_[index];
    // Any state other than Missing is reported as damaged.
    const QString why = thumbnails_->state(path) == PhotoState::Missing
                            ? QStringLiteral("找不到图片文件")
                            : QStringLiteral("图片不完整或已损坏");
    painter.save();
    painter.setPen(index == pressed_ ? Qt::white : QColor(64, 64, 64));
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QRect text = cell.adjusted(6, 6, -6, -6);
    // The name is shortened in the middle to fit the cell's width.
    const QString name =
        QFontMetrics(font).elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, text.width());
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, name + u'\n' + why);
    painter.restore();
}

void PhotoGallery::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    preferVisible();
}

void PhotoGallery::scrollContentsBy(int dx, int dy) {
    // Moves the pixels already painted; Qt repaints only the strip that is exposed.
    viewport()->scroll(dx, dy);
    preferVisible();
}

void PhotoGallery::mousePressEvent(QMouseEvent* event) {
    // Any button highlights the cell, but only the left button emits cellClicked.
    const int index = cellAtViewport(event->position().toPoint());
    if (index < 0) return;
    const int old = pressed_;
    pressed_ = index;
    if (old >= 0) viewport()->update(cellInViewport(old));
    viewport()->update(cellInViewport(index));
    if (event->button() == Qt::LeftButton) Q_EMIT cellClicked(index);
}

void PhotoGallery::mouseDoubleClickEvent(QMouseEvent* event) {
    const int index = cellAtViewport(event->position().toPoint());
    if (index >= 0 && event->button() == Qt::LeftButton) Q_EMIT cellDoubleClicked(index);
}

void PhotoGallery::mouseMoveEvent(QMouseEvent* event) {
    // Dragging off the pressed cell removes its highlight.
    if (pressed_ >= 0 && cellAtViewport(event->position().toPoint()) != pressed_) {
        viewport()->update(cellInViewport(pressed_));
        pressed_ = -1;
    }
}

void PhotoGallery::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    if (pressed_ >= 0) {
        viewport()->update(cellInViewport(pressed_));
        pressed_ = -1;
    }
}

void PhotoGallery::wheelEvent(QWheelEvent* event) {
    // The gallery moves by the wheel's own distance.
    const int delta =
        !event->pixelDelta().isNull() ? event->pixelDelta().y() : event->angleDelta().y();
    // A positive delta, from the wheel turned away, scrolls up. angleDelta is used as pixels; a
    // common notch is 120.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - delta);
    event->accept();
}

void PhotoGallery::contextMenuEvent(QContextMenuEvent* event) {
    const int index = cellAtViewport(event->pos());  // viewport coordinates, as for the mouse
    if (index >= 0) Q_EMIT cellMenuRequested(index, event->globalPos());
}

bool PhotoGallery::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = cellAtViewport(help->pos());
        // The tooltip is the file name alone. The event is consumed either way, so the base class
        // shows no tooltip of its own.
        if (index >= 0)
            QToolTip::showText(help->globalPos(), QFileInfo(paths_[index]).fileName(), viewport());
        else
            QToolTip::hideText();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace studio::ui
