// Times the import of a shoot and the picture viewer's gallery against plain
// baselines, in one run:
//   bench_gallery FOLDER [threads] [workdir] [card MB/s]
// FOLDER holds a camera card's photos (bench_photos writes such a folder); it is
// only read. The copies are made in a temporary folder under workdir (default:
// the system's temporary folder), removed at the end. Printed side by side:
//  - the import of the photos into an order's folder (copy, flushed to the disk,
//    with the thumbnails and full-screen pictures made meanwhile) against a plain
//    copy of the same files, with and without flushing;
//  - the gallery of the imported photos (thumbnails from the cache), the gallery
//    of a folder imported without a cache (EXIF thumbnail or a decode, the cache
//    being filled), and a sequential one-eighth-scale decode of the photos, with
//    when the first screen of 20 thumbnails was complete.
// With a card speed, the import and the plain copy are run once more with each
// file's reading paced at that speed, as from a camera card in a card reader
// (the photos here come from the page cache, far faster than any card).
#include "core/production/PhotoCache.h"
#include "core/production/PhotoCopy.h"
#include "core/production/PhotoExif.h"
#include "core/production/PhotoFolder.h"
#include "core/production/PhotoRules.h"
#include "ui/photos/PhotoCopyPanel.h"
#include "ui/photos/PhotoDecode.h"
#include "ui/photos/PhotoGallery.h"
#include "ui/photos/PhotoThumbnails.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>

#include <unistd.h>

using namespace studio;

namespace {

constexpr int kFirstScreen = 20;

// Reads every file once, so every run finds the photos in the page cache and
// none pays for the disk on another's behalf.
qint64 warmCache(const QStringList& paths) {
    qint64 total = 0;
    for (const QString& p : paths) {
        QFile f(p);
        if (!f.open(QIODevice::ReadOnly)) continue;
        while (true) {
            const QByteArray chunk = f.read(4 << 20);
            if (chunk.isEmpty()) break;
            total += chunk.size();
        }
    }
    return total;
}

QStringList pathsIn(const QString& folder) {
    QStringList paths;
    for (const QString& n : production::listPhotos(folder, production::kGalleryLimit).names)
        paths << production::photoPath(folder, n);
    return paths;
}

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// The plain copy: each file read and written in 1 MB pieces, as a file manager
// does; then, timed apart, every written file flushed to the disk.
using Pace = std::function<void(qint64 bytes)>;

Pace cardReader(double megabytesPerSecond) {
    if (megabytesPerSecond <= 0) return {};
    return [megabytesPerSecond](qint64 bytes) {
        QThread::usleep(quint64(double(bytes) / (megabytesPerSecond * 1e6) * 1e6));
    };
}

void plainCopy(const QStringList& paths, const QString& target, double* copyMs, double* syncMs,
               const Pace& pace = {}) {
    QDir().mkpath(target);
    QElapsedTimer t;
    t.start();
    QStringList written;
    for (const QString& p : paths) {
        if (pace) pace(QFileInfo(p).size());
        QFile in(p), out(QDir(target).filePath(QFileInfo(p).fileName()));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) continue;
        for (;;) {
            const QByteArray chunk = in.read(1 << 20);
            if (chunk.isEmpty()) break;
            out.write(chunk);
        }
        written << out.fileName();
    }
    *copyMs = ms(t);
    t.restart();
    for (const QString& p : written) {
        QFile f(p);
        if (f.open(QIODevice::ReadWrite)) ::fsync(f.handle());
    }
    *syncMs = ms(t);
}

double import(const QString& source, const QString& store, const QString& target,
              QStringList* broken, const Pace& pace = {}) {
    production::CopyPlan plan;
    const Status s = production::planFolderCopy(source, target, &plan, store);
    if (!s) {
        std::fprintf(stderr, "%s\n", qPrintable(s.message()));
        return -1;
    }
    ui::PhotoCopyPanel panel;
    if (pace)
        panel.setBeforeEachFile([pace](const production::CopyJob& job,
                                       const production::CopyProgress&) { pace(job.size); });
    QEventLoop loop;
    bool complete = false;
    QObject::connect(&panel, &ui::PhotoCopyPanel::finished,
                     [&](const production::CopyOutcome& outcome) {
                         complete = outcome.complete();
                         loop.quit();
                     });
    QElapsedTimer t;
    t.start();
    panel.start(plan, target);
    loop.exec();
    const double elapsed = ms(t);
    *broken = panel.brokenPhotos();
    return complete ? elapsed : -1;
}

struct GalleryRun {
    double allMs = 0;
    double firstScreenMs = -1;
    int fromCache = 0;
    int fromExif = 0;
};

// The viewer's gallery with its thumbnail workers, the window thread running
// its event loop as it does for the operator.
GalleryRun galleryRun(const QStringList& paths, int threads) {
    GalleryRun run;
    ui::PhotoThumbnails thumbnails(nullptr, threads);
    ui::PhotoGallery gallery(&thumbnails);
    gallery.resize(800, 5 * (production::kCellHeight + production::kCellGap));
    gallery.show();
    QEventLoop loop;
    QElapsedTimer timer;
    QObject::connect(&thumbnails, &ui::PhotoThumbnails::ready, [&](const QString&, const QImage&) {
        if (run.firstScreenMs >= 0) return;
        for (int i = 0; i < qMin(kFirstScreen, gallery.count()); ++i)
            if (!gallery.isReady(i)) return;
        run.firstScreenMs = ms(timer);
    });
    QObject::connect(&gallery, &ui::PhotoGallery::completed, &loop, &QEventLoop::quit);
    timer.start();
    gallery.setPhotos(paths);
    if (!gallery.isComplete()) loop.exec();
    run.allMs = ms(timer);
    for (const QString& p : paths) {
        if (thumbnails.source(p) == ui::ThumbnailSource::Cache) ++run.fromCache;
        if (thumbnails.source(p) == ui::ThumbnailSource::Exif) ++run.fromExif;
    }
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_gallery FOLDER [threads] [workdir] [card MB/s]\n");
        return 1;
    }
    const QString card = args[1];
    const int threads =
        args.size() > 2 && args[2].toInt() > 0 ? args[2].toInt() : QThread::idealThreadCount();
    const QString workPlace = args.size() > 3 && !args[3].isEmpty() ? args[3] : QDir::tempPath();
    const double cardSpeed = args.size() > 4 ? args[4].toDouble() : 0;
    QTemporaryDir work(QDir(workPlace).filePath(QStringLiteral("bench_gallery-XXXXXX")));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a folder under %s\n", qPrintable(workPlace));
        return 2;
    }
    const QStringList cardPaths = pathsIn(card);
    if (cardPaths.isEmpty()) {
        std::fprintf(stderr, "no JPEG files in %s\n", qPrintable(card));
        return 2;
    }
    const qint64 bytes = warmCache(cardPaths);
    std::printf("%lld photos, %.1f MB on average (%.2f GB); %d worker threads; copies in %s\n\n",
                qint64(cardPaths.size()), double(bytes) / cardPaths.size() / 1e6, bytes / 1e9,
                threads, qPrintable(work.path()));
    std::fflush(stdout);

    // Import against a plain copy.
    double copyMs = 0, syncMs = 0;
    const QString plainFolder = work.filePath(QStringLiteral("plain"));
    plainCopy(cardPaths, plainFolder, &copyMs, &syncMs);
    const QString store = work.filePath(QStringLiteral("xuanpian"));
    const QString order = QDir(store).filePath(QStringLiteral("1"));
    QStringList broken;
    const double importMs = import(card, store, order, &broken);
    const QStringList orderPaths = pathsIn(order);
    int entries = 0;
    for (const QString& p : orderPaths)
        if (QFileInfo::exists(
                production::cachedPicturePath(p, production::CachedPicture::Thumbnail)))
            ++entries;

    // Galleries: the imported photos (cached), the plain copy (no cache yet).
    const GalleryRun cached = galleryRun(orderPaths, threads);
    const GalleryRun uncached = galleryRun(pathsIn(plainFolder), threads);

    // Baselines: one file after the other, each decoded at one-eighth scale.
    QElapsedTimer timer;
    timer.start();
    int decoded = 0;
    for (const QString& p : cardPaths) {
        QImageReader reader(p);
        reader.setScaledSize(reader.size() / 8);
        if (!reader.read().isNull()) ++decoded;
    }
    const double baselineMs = ms(timer);
    timer.restart();
    for (const QString& p : cardPaths) ui::decodeEighth(p);
    const double directMs = ms(timer);

    std::printf("IMPORT of %lld photos\n", qint64(cardPaths.size()));
    std::printf("  %-58s %9.0f ms\n", "plain copy (1 MB pieces, left in the page cache)", copyMs);
    std::printf("  %-58s %9.0f ms\n", "plain copy, then every file flushed to the disk",
                copyMs + syncMs);
    std::printf("  %-58s %9.0f ms\n", "import (copy, flushed, thumbnails and screen pictures)",
                importMs);
    std::printf("  %-58s %9.2f x / %.2f x\n", "import / plain copy (unflushed / flushed)",
                importMs / copyMs, importMs / (copyMs + syncMs));
    std::printf("  cache entries made: %d of %lld photos; broken photos: %lld\n", entries,
                qint64(orderPaths.size()), qint64(broken.size()));
    if (cardSpeed > 0) {
        // The copies of the unpaced run are not needed any more.
        QDir(plainFolder).removeRecursively();
        QDir(store).removeRecursively();
        double pacedCopyMs = 0, pacedSyncMs = 0;
        plainCopy(cardPaths, plainFolder, &pacedCopyMs, &pacedSyncMs, cardReader(cardSpeed));
        QStringList pacedBroken;
        const double pacedImportMs =
            import(card, store, order, &pacedBroken, cardReader(cardSpeed));
        std::printf("  from a card reader at %.0f MB/s (reading paced):\n", cardSpeed);
        std::printf("  %-58s %9.0f ms\n", "  plain copy, then flushed", pacedCopyMs + pacedSyncMs);
        std::printf("  %-58s %9.0f ms\n", "  import", pacedImportMs);
        std::printf("  %-58s %9.2f x\n", "  import / plain copy",
                    pacedImportMs / (pacedCopyMs + pacedSyncMs));
    }
    std::printf("\n");

    std::printf("GALLERY of %lld photos       %12s %12s %12s\n", qint64(cardPaths.size()), "cached",
                "uncached", "baseline");
    std::printf("  %-26s %9.0f ms %9.0f ms %9.0f ms\n", "every thumbnail shown", cached.allMs,
                uncached.allMs, baselineMs);
    std::printf("  %-26s %9.0f ms %9.0f ms %12s\n", "first screen of 20", cached.firstScreenMs,
                uncached.firstScreenMs, "-");
    std::printf("  %-26s %9.1f x  %9.1f x  %9.1f x\n", "baseline / run", baselineMs / cached.allMs,
                baselineMs / uncached.allMs, 1.0);
    std::printf("  %-26s %9d    %9d    %12s\n", "thumbnails from the cache", cached.fromCache,
                uncached.fromCache, "-");
    std::printf("  %-26s %9d    %9d    %12s\n", "thumbnails from EXIF", cached.fromExif,
                uncached.fromExif, "-");
    std::printf(
        "\nbaseline: sequential 1/8-scale decode with Qt's image reader (%d decoded); "
        "the same with libjpeg directly, as the program decodes: %.0f ms\n",
        decoded, directMs);
    std::printf(
        "targets: cached gallery < 500 ms and >= 20x the baseline, first screen < 100 ms; "
        "import <= 1.3x the plain copy\n");
    return 0;
}
