#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <memory>

namespace studio::ui {

// The thumbnails of one viewer: decoded on worker threads, in the order asked
// for, each photo once; every gallery of the viewer draws from here, so a
// rebuilt gallery costs no decoding. Destroying it drops what is still queued
// and waits only for the decodes already running.
class PhotoThumbnails : public QObject {
    Q_OBJECT
public:
    explicit PhotoThumbnails(QObject* parent = nullptr, int threads = 0);
    ~PhotoThumbnails() override;

    // Queues the photos not yet decoded nor queued, after those already queued.
    void request(const QStringList& paths);
    // Moves these queued photos to the front (the cells on screen).
    void prefer(const QStringList& paths);
    // Drops everything still queued.
    void cancel();

    bool has(const QString& path) const { return images_.contains(path); }
    // Null for a photo not decoded yet or one that could not be read.
    QImage image(const QString& path) const { return images_.value(path); }
    int decodedCount() const;
    int queuedCount() const;

Q_SIGNALS:
    // On the window's thread, once per photo.
    void ready(const QString& path, const QImage& image);

private:
    struct Shared;
    void startWorkers();
    void deliver(const QString& path, const QImage& image);

    std::shared_ptr<Shared> shared_;
    QThreadPool pool_;
    QHash<QString, QImage> images_;
};

}  // namespace studio::ui
