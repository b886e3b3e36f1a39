// Times the picture viewer's gallery build against a plain sequential
// one-eighth-scale decode of the same photos, in one run:
//   bench_gallery FOLDER [threads]
// FOLDER holds an order's raw photos (bench_photos writes such a folder).
// Prints both times, their ratio, and when the first screen of 20 thumbnails
// was complete.
#include "core/production/PhotoExif.h"
#include "core/production/PhotoFolder.h"
#include "core/production/PhotoRules.h"
#include "ui/photos/PhotoDecode.h"
#include "ui/photos/PhotoGallery.h"
#include "ui/photos/PhotoThumbnails.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <cstdio>

using namespace studio;

namespace {

constexpr int kFirstScreen = 20;

// Reads every file once, so both runs find the photos in the page cache and
// neither pays for the disk on the other's behalf.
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

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_gallery FOLDER [threads]\n");
        return 1;
    }
    const QString folder = args[1];
    const int threads = args.size() > 2 ? args[2].toInt() : QThread::idealThreadCount();
    const production::PhotoListing listing =
        production::listPhotos(folder, production::kGalleryLimit);
    QStringList paths;
    for (const QString& n : listing.names) paths << production::photoPath(folder, n);
    if (paths.isEmpty()) {
        std::fprintf(stderr, "no JPEG files in %s\n", qPrintable(folder));
        return 2;
    }
    const qint64 bytes = warmCache(paths);
    std::printf("%lld photos, %.1f MB on average; %d worker threads\n\n", qint64(paths.size()),
                double(bytes) / paths.size() / 1e6, threads);

    // The program: the viewer's gallery with its thumbnail workers, the window
    // thread running its event loop as it does for the operator.
    double firstScreenMs = -1, galleryMs = 0;
    {
        ui::PhotoThumbnails thumbnails(nullptr, threads);
        ui::PhotoGallery gallery(&thumbnails);
        gallery.resize(800, 5 * (production::kCellHeight + production::kCellGap));
        gallery.show();
        QEventLoop loop;
        QElapsedTimer timer;
        QObject::connect(&thumbnails, &ui::PhotoThumbnails::ready,
                         [&](const QString&, const QImage& image) {
                             if (firstScreenMs >= 0) return;
                             for (int i = 0; i < qMin(kFirstScreen, gallery.count()); ++i)
                                 if (!gallery.isReady(i)) return;
                             firstScreenMs = timer.nsecsElapsed() / 1e6;
                         });
        QObject::connect(&gallery, &ui::PhotoGallery::completed, &loop, &QEventLoop::quit);
        timer.start();
        gallery.setPhotos(paths);
        if (!gallery.isComplete()) loop.exec();
        galleryMs = timer.nsecsElapsed() / 1e6;
    }

    // The baseline: one file after the other, each decoded at one-eighth scale.
    QElapsedTimer timer;
    timer.start();
    int decoded = 0;
    for (const QString& p : paths)
        if (!ui::decodeEighth(p).isNull()) ++decoded;
    const double baselineMs = timer.nsecsElapsed() / 1e6;

    std::printf("%-52s %10.0f ms\n", "gallery build (program: EXIF / 1/8, workers)", galleryMs);
    std::printf("%-52s %10.0f ms\n", "sequential 1/8-scale decode (baseline)", baselineMs);
    std::printf("%-52s %10.2f x\n", "ratio baseline / program", baselineMs / galleryMs);
    std::printf("%-52s %10.0f ms  (%.1f%% of the full build)\n", "first screen of 20 thumbnails",
                firstScreenMs, 100.0 * firstScreenMs / galleryMs);
    int exifThumbnails = 0;
    for (const QString& p : paths)
        if (!production::exifThumbnail(p).isEmpty()) ++exifThumbnails;
    std::printf("\nphotos with an EXIF thumbnail: %d; baseline decoded %d of %lld\n",
                exifThumbnails, decoded, qint64(paths.size()));
    return 0;
}
