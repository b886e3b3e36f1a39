#include "ui/photos/PhotoThumbnails.h"

#include "ui/photos/PhotoDecode.h"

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
    std::deque<QString> queue;
    QSet<QString> known;  // queued, being decoded or done
    int running = 0;
    std::atomic<bool> cancelled{false};
    std::atomic<int> decoded{0};
};

PhotoThumbnails::PhotoThumbnails(QObject* parent, int threads)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
    pool_.setMaxThreadCount(threads > 0 ? threads : qMax(1, QThread::idealThreadCount()));
}

PhotoThumbnails::~PhotoThumbnails() {
    cancel();
    shared_->cancelled = true;
    pool_.waitForDone();
}

void PhotoThumbnails::request(const QStringList& paths) {
    {
        QMutexLocker lock(&shared_->mutex);
        for (const QString& p : paths) {
            if (shared_->known.contains(p)) continue;
            shared_->known.insert(p);
            shared_->queue.push_back(p);
        }
    }
    startWorkers();
}

void PhotoThumbnails::prefer(const QStringList& paths) {
    QMutexLocker lock(&shared_->mutex);
    const QSet<QString> wanted(paths.begin(), paths.end());
    std::deque<QString> front, rest;
    for (QString& p : shared_->queue) (wanted.contains(p) ? front : rest).push_back(std::move(p));
    shared_->queue = std::move(front);
    for (QString& p : rest) shared_->queue.push_back(std::move(p));
}

void PhotoThumbnails::cancel() {
    QMutexLocker lock(&shared_->mutex);
    for (const QString& p : shared_->queue) shared_->known.remove(p);
    shared_->queue.clear();
}

int PhotoThumbnails::decodedCount() const {
    return shared_->decoded.load();
}

int PhotoThumbnails::queuedCount() const {
    QMutexLocker lock(&shared_->mutex);
    return int(shared_->queue.size());
}

void PhotoThumbnails::startWorkers() {
    QMutexLocker lock(&shared_->mutex);
    const int wanted = qMin(pool_.maxThreadCount(), int(shared_->queue.size()));
    QPointer<PhotoThumbnails> self(this);
    while (shared_->running < wanted) {
        ++shared_->running;
        std::shared_ptr<Shared> shared = shared_;
        // Each worker takes the next photo until the queue is empty, so a photo
        // moved to the front is the next one decoded.
        pool_.start([shared, self] {
            for (;;) {
                QString path;
                {
                    QMutexLocker l(&shared->mutex);
                    if (shared->cancelled || shared->queue.empty()) {
                        --shared->running;
                        return;
                    }
                    path = std::move(shared->queue.front());
                    shared->queue.pop_front();
                }
                const QImage image = decodeThumbnail(path);
                ++shared->decoded;
                if (shared->cancelled) continue;
                // The receiver lives as long as the pool; the call is dropped
                // with it when the viewer has gone meanwhile.
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, path, image] {
                        if (self) self->deliver(path, image);
                    },
                    Qt::QueuedConnection);
            }
        });
    }
}

void PhotoThumbnails::deliver(const QString& path, const QImage& image) {
    images_.insert(path, image);
    Q_EMIT ready(path, image);
}

}  // namespace studio::ui
