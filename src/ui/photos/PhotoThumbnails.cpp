/*
 * Runs thumbnail work on a private thread pool and hands the results back to the owning object.
 * request, prefer, cancel and pruneWhenIdle edit the queues of a Shared block under its mutex.
 * startWorkers starts up to the pool's thread count of workers, each of which loops taking work in
 * priority order: thumbnails to show, then cache entries to make, then folder pruning. Results
 * come back through a queued call to deliver, which records the image, state and source and emits
 * ready. Each worker holds its own shared_ptr to the Shared block.
 */
#include "ui/photos/PhotoThumbnails.h"

#include "core/production/PhotoCache.h"

#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <atomic>
#include <deque>

namespace studio::ui {

struct PhotoThumbnails::Shared {
    QMutex mutex;
    std::deque<QString> queue;     // thumbnails to show
    std::deque<QString> pictures;  // cache entries to make, once the queue is empty
    QStringList prune;             // folders to prune, last of all
    // cancel removes only queued paths from known, so those can be requested again; paths done or
    // in progress stay known.
    QSet<QString> known;           // queued, being done or done
    // Workers started and not yet returned; startWorkers tops this up to the amount of work.
    int running = 0;
    // Workers now making cache entries, capped by maxPictureWorkers.
    int makingPictures = 0;
    int maxPictureWorkers = 1;
    // Atomic because workers read it both inside and outside the mutex.
    std::atomic<bool> cancelled{false};
    // galleryThumbnail calls finished, counted even when their result is dropped.
    std::atomic<int> decoded{0};
};

PhotoThumbnails::PhotoThumbnails(QObject* parent, int threads)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
    pool_.setMaxThreadCount(threads > 0 ? threads : qMax(1, QThread::idealThreadCount()));
    // Cache entries are made in the background: one core stays free for the
    // operator paging through the photos meanwhile.
    shared_->maxPictureWorkers = qMax(1, pool_.maxThreadCount() - 1);
}

PhotoThumbnails::~PhotoThumbnails() {
    // cancel empties the queues first, so running workers find nothing more; cancelled stops them
    // at their next check, and waitForDone returns once the running calls end.
    cancel();
    shared_->cancelled = true;
    pool_.waitForDone();
}

void PhotoThumbnails::request(const QStringList& paths) {
    {
        QMutexLocker lock(&shared_->mutex);
        for (const QString& p : paths) {
            // Marked known at once, so a path repeated within one call is queued once.
            if (shared_->known.contains(p)) continue;
            shared_->known.insert(p);
            shared_->queue.push_back(p);
        }
    }
    // Called after the block ends, since startWorkers locks the same non-recursive mutex.
    startWorkers();
}

void PhotoThumbnails::prefer(const QStringList& paths) {
    QMutexLocker lock(&shared_->mutex);
    const QSet<QString> wanted(paths.begin(), paths.end());
    std::deque<QString> front, rest;
    // A stable split: wanted paths move to the front in their queue order, and paths not queued
    // are ignored. Queue a,b,c,d with prefer(c,a) gives a,c,b,d.
    for (QString& p : shared_->queue) (wanted.contains(p) ? front : rest).push_back(std::move(p));
    shared_->queue = std::move(front);
    for (QString& p : rest) shared_->queue.push_back(std::move(p));
}

void PhotoThumbnails::cancel() {
    QMutexLocker lock(&shared_->mutex);
    // Paths taken from pictures and prune stay in known, so a later request does not queue them
    // again.
    for (const QString& p : shared_->queue) shared_->known.remove(p);
    shared_->queue.clear();
    shared_->pictures.clear();
    shared_->prune.clear();
}

void PhotoThumbnails::replace(const QString& path, const QImage& image) {
    GalleryThumbnail thumbnail;
    thumbnail.image = image;
    thumbnail.state = image.isNull() ? PhotoState::Broken : PhotoState::Ready;
    // A null image is recorded as Broken, and either way the source counts as the cache.
    thumbnail.source = ThumbnailSource::Cache;
    {
        QMutexLocker lock(&shared_->mutex);
        shared_->known.insert(path);
        // Queued work for the path is dropped, so it cannot deliver an older thumbnail after this
        // one.
        std::erase(shared_->queue, path);
        std::erase(shared_->pictures, path);
    }
    // Delivered directly on the caller's thread, with no queued call.
    deliver(path, thumbnail);
}

void PhotoThumbnails::pruneWhenIdle(const QString& photoFolder) {
    {
        QMutexLocker lock(&shared_->mutex);
        // A folder already waiting is not added twice.
        if (!shared_->prune.contains(photoFolder)) shared_->prune << photoFolder;
    }
    startWorkers();
}

int PhotoThumbnails::decodedCount() const {
    return shared_->decoded.load();
}

int PhotoThumbnails::queuedCount() const {
    QMutexLocker lock(&shared_->mutex);
    return int(shared_->queue.size());
}

int PhotoThumbnails::pendingPictures() const {
    QMutexLocker lock(&shared_->mutex);
    // Counts the entries in progress as well as those still queued.
    return int(shared_->pictures.size()) + shared_->makingPictures;
}

bool PhotoThumbnails::isIdle() const {
    QMutexLocker lock(&shared_->mutex);
    return shared_->running == 0 && shared_->queue.empty() && shared_->pictures.empty() &&
           shared_->prune.isEmpty();
}

void PhotoThumbnails::startWorkers() {
    QMutexLocker lock(&shared_->mutex);
    const int work =
        int(shared_->queue.size() + shared_->pictures.size()) + (shared_->prune.isEmpty() ? 0 : 1);
    const int wanted = qMin(pool_.maxThreadCount(), work);
    // Workers hold a QPointer, which becomes null once this object is destroyed.
    QPointer<PhotoThumbnails> self(this);
    while (shared_->running < wanted) {
        ++shared_->running;
        std::shared_ptr<Shared> shared = shared_;
        // Each worker takes the next piece of work until there is none: the
        // thumbnails to show first (a photo moved to the front is the next one),
        // then the cache entries still to make, then the pruning.
        pool_.start([shared, self] {
            const auto send = [&](const QString& path, const GalleryThumbnail& t) {
                // The receiver lives as long as the pool; the call is dropped
                // with it when the viewer has gone meanwhile.
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, path, t] {
                        if (self) self->deliver(path, t);
                    },
                    Qt::QueuedConnection);
            };
            for (;;) {
                QString path, folder;
                bool pictures = false;
                {
                    QMutexLocker l(&shared->mutex);
                    // running is lowered before returning, so a later startWorkers starts a
                    // replacement.
                    if (shared->cancelled) {
                        --shared->running;
                        return;
                    }
                    if (!shared->queue.empty()) {
                        path = std::move(shared->queue.front());
                        shared->queue.pop_front();
                    } else if (!shared->pictures.empty() &&
                               shared->makingPictures < shared->maxPictureWorkers) {
                        path = std::move(shared->pictures.front());
                        shared->pictures.pop_front();
                        pictures = true;
                        ++shared->makingPictures;
                    } else if (!shared->prune.isEmpty() && shared->pictures.empty() &&
                               shared->makingPictures == 0) {
                        folder = shared->prune.takeFirst();
                    } else {
                        // With nothing this worker may take, it ends; the next request or
                        // pruneWhenIdle starts workers again.
                        --shared->running;
                        return;
                    }
                }
                if (!folder.isEmpty()) {
                    production::pruneCache(folder);
                    continue;
                }
                if (pictures) {
                    const PhotoPictures made = makePhotoPictures(path);
                    GalleryThumbnail t;
                    t.image = made.thumbnail;
                    t.state = made.state;
                    // A failed entry is delivered with its state and no source, so the cell stops
                    // showing the earlier thumbnail.
                    t.source = made.state == PhotoState::Ready ? ThumbnailSource::Cache
                                                               : ThumbnailSource::None;
                    {
                        QMutexLocker l(&shared->mutex);
                        // Lowered before delivery, so another worker can take the next entry
                        // meanwhile.
                        --shared->makingPictures;
                    }
                    if (!shared->cancelled) send(path, t);
                    continue;
                }
                const GalleryThumbnail t = galleryThumbnail(path);
                ++shared->decoded;
                if (shared->cancelled) continue;
                if (t.picturesLater) {
                    QMutexLocker l(&shared->mutex);
                    // No new worker is started: this worker takes the entry itself once the
                    // thumbnail queue is empty.
                    shared->pictures.push_back(path);
                }
                send(path, t);
            }
        });
    }
}

void PhotoThumbnails::deliver(const QString& path, const GalleryThumbnail& thumbnail) {
    // Later deliveries overwrite earlier ones, so the cached thumbnail replaces an EXIF or decoded
    // one, and ready is emitted again.
    images_.insert(path, thumbnail.image);
    states_.insert(path, thumbnail.state);
    sources_.insert(path, thumbnail.source);
    Q_EMIT ready(path, thumbnail.image);
}

}  // namespace studio::ui
