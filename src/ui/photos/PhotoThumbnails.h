#pragma once

#include "ui/photos/PhotoPictures.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <memory>

namespace studio::ui {

// The thumbnails of one viewer: read from the order's picture cache or decoded on
// worker threads, in the order asked for, each photo once; every gallery of the
// viewer draws from here, so a rebuilt gallery costs nothing. A photo without a
// cache entry (imported before there was a cache, or its cache deleted) is shown
// from its EXIF thumbnail or a one-eighth decode; its entry is made afterwards,
// when every asked-for thumbnail is shown, and its cell then gets the cached
// picture. Destroying it drops what is still queued and waits only for the work
// already running.
class PhotoThumbnails : public QObject {
    Q_OBJECT
public:
    explicit PhotoThumbnails(QObject* parent = nullptr, int threads = 0);
    ~PhotoThumbnails() override;

    // Queues the photos not yet done nor queued, after those already queued.
    void request(const QStringList& paths);
    // Moves these queued photos to the front (the cells on screen).
    void prefer(const QStringList& paths);
    // Drops everything still queued.
    void cancel();
    // A photo's new thumbnail (after it was turned): shown at once.
    void replace(const QString& path, const QImage& image);
    // Removes the cache entries of photos gone from the folder, when the
    // thumbnails asked for are done.
    void pruneWhenIdle(const QString& photoFolder);

    bool has(const QString& path) const { return images_.contains(path); }
    // Null for a photo not done yet or one that cannot be shown.
    QImage image(const QString& path) const { return images_.value(path); }
    PhotoState state(const QString& path) const { return states_.value(path, PhotoState::Missing); }
    ThumbnailSource source(const QString& path) const {
        return sources_.value(path, ThumbnailSource::None);
    }
    // Thumbnails delivered, cache entries still to be made.
    int decodedCount() const;
    int queuedCount() const;
    int pendingPictures() const;
    // Nothing queued and no worker busy.
    bool isIdle() const;

Q_SIGNALS:
    // On the window's thread: once per photo, and again when its cache entry
    // changed what the cell shows.
    void ready(const QString& path, const QImage& image);

private:
    struct Shared;
    void startWorkers();
    void deliver(const QString& path, const GalleryThumbnail& thumbnail);

    std::shared_ptr<Shared> shared_;
    QThreadPool pool_;
    QHash<QString, QImage> images_;
    QHash<QString, PhotoState> states_;
    QHash<QString, ThumbnailSource> sources_;
};

}  // namespace studio::ui
