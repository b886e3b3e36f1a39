#pragma once

#include <QAbstractScrollArea>

class QPainter;
#include <QHash>
#include <QImage>
#include <QStringList>
#include <vector>

namespace studio::ui {

class PhotoThumbnails;

// A gallery of photos: grey cells of 153 × 116 pixels, five to a row, in the
// order given. A cell appears as soon as its thumbnail is ready; the cells on
// screen are done first. A photo that cannot be shown gets a cell with its file
// name. Clicking colours a cell dark blue until the mouse leaves it.
class PhotoGallery : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PhotoGallery(PhotoThumbnails* thumbnails, QWidget* parent = nullptr);

    // Shows these photos (full paths), replacing the cells; from the top, or
    // where the gallery was scrolled to.
    void setPhotos(const QStringList& paths, bool keepPosition = false);
    const QStringList& photos() const { return paths_; }
    int count() const { return int(paths_.size()); }
    int readyCount() const { return readyCount_; }
    bool isComplete() const { return readyCount_ == count(); }
    bool isReady(int index) const { return index >= 0 && index < count() && ready_[size_t(index)]; }
    QImage thumbnail(int index) const;

    // Cell index under a point of the viewport, -1 when there is none; the cell's
    // place in viewport coordinates.
    int cellAtViewport(QPoint point) const;
    QRect cellInViewport(int index) const;
    // The cell coloured by the last click, -1 when none.
    int pressedCell() const { return pressed_; }
    // The cells at least partly on screen.
    QList<int> visibleCells() const;

Q_SIGNALS:
    void cellClicked(int index);
    void cellDoubleClicked(int index);
    void cellMenuRequested(int index, QPoint globalPos);
    // Every cell has its thumbnail (or is known to have none).
    void completed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void thumbnailReady(const QString& path, const QImage& image);
    void markReady(int index, const QImage& image);
    void paintPlaceholder(QPainter& painter, int index, const QRect& cell);
    void updateScrollRange();
    void preferVisible();
    QPoint contentOffset() const;

    PhotoThumbnails* thumbnails_;
    QStringList paths_;
    QHash<QString, QList<int>> indexOf_;
    std::vector<QImage> images_;
    std::vector<bool> ready_;
    int readyCount_ = 0;
    int pressed_ = -1;
};

}  // namespace studio::ui
