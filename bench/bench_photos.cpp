// Writes a shoot's worth of large JPEGs into a folder, as a camera card holds
// them, for the gallery benchmark: bench_photos FOLDER [count=500] [width=6000]
// [height=4000]. Every second photo (IMG_0001, IMG_0003, …) carries an EXIF
// thumbnail of 160 pixels, as most cameras write; the others have none.
#include "testdata/ExifJpeg.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtConcurrent>
#include <cstdio>
#include <random>

namespace {

// Encodes the image as JPEG into memory rather than a file, so the bytes can be wrapped with an
// EXIF thumbnail before one write.
QByteArray jpegBytes(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

// A picture with the fine detail of a real photo (so it compresses like one):
// a colour wash, a few shapes and grain.
QImage makePhoto(int index, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    // The generator is seeded from the index alone, so a given index always draws the same
    // picture, whichever thread makes it.
    std::mt19937 random(quint32(index) * 2654435761u + 1);
    const int r0 = int(random() % 160), g0 = int(random() % 160), b0 = int(random() % 160);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The wash brightens by row from 0 at the top to 79 at the bottom, e.g. row 2000 of 4000
        // adds 40.
        const int wash = y * 80 / height;
        for (int x = 0; x < width; ++x) {
            const quint32 n = random();
            // Low five bits give grain from -16 to 15, and the next bits add small per-channel
            // noise; qBound clips sums such as 159+79+59+15 to 255.
            const int grain = int(n & 31) - 16;
            line[x] = qRgb(qBound(0, r0 + wash + x * 60 / width + grain, 255),
                           qBound(0, g0 + wash / 2 + grain + int((n >> 5) & 7), 255),
                           qBound(0, b0 + x * 40 / width + grain + int((n >> 8) & 7), 255));
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor::fromHsv(int(random() % 360), 120, 220, 160));
        p.setPen(Qt::NoPen);
        // Ellipse widths range from an eighth to just under three eighths of the picture width,
        // each two thirds as tall as wide.
        const int w = width / 8 + int(random() % (width / 4));
        p.drawEllipse(int(random() % width), int(random() % height), w, w * 2 / 3);
    }
    p.setPen(QPen(Qt::white, width / 400));
    p.setFont(QFont(QStringLiteral("Sans"), height / 12));
    p.drawText(image.rect(), Qt::AlignCenter,
               QStringLiteral("IMG_%1").arg(index, 4, 10, QLatin1Char('0')));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    // Keeps any platform the caller set and otherwise uses offscreen, so QPainter and fonts work
    // without a display.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_photos FOLDER [count=500] [width=6000] [height=4000]\n");
        return 1;
    }
    const QString folder = args[1];
    // A count, width or height that is not a number reads as 0.
    const int count = args.size() > 2 ? args[2].toInt() : 500;
    const int width = args.size() > 3 ? args[3].toInt() : 6000;
    const int height = args.size() > 4 ? args[4].toInt() : 4000;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    std::atomic<qint64> bytes{0};
    std::atomic<int> done{0};
    QList<int> indexes;
    for (int i = 1; i <= count; ++i) indexes << i;
    // Runs the lambda on the global thread pool and returns only when every index is done; bytes
    // and done are atomic because workers update them at once.
    QtConcurrent::blockingMap(indexes, [&](int index) {
        const QImage photo = makePhoto(index, width, height);
        QByteArray file = jpegBytes(photo, 92);
        // Odd indexes get a thumbnail, so IMG_0001 has one and IMG_0002 has none.
        if (index % 2 == 1) {
            // The thumbnail keeps the photo's proportions in whole pixels: 6000x4000 gives
            // 160x106, since 160*4000/6000 is 106.67.
            const QImage small = photo.scaled(160, 160 * height / width, Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation);
            file = studio::testdata::withExifThumbnail(file, jpegBytes(small, 85));
        }
        QFile out(QDir(folder).filePath(
            QStringLiteral("IMG_%1.JPG").arg(index, 4, 10, QLatin1Char('0'))));
        // A failed open or short write skips the file without adding to bytes or done.
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
            return;
        }
        bytes += file.size();
        // The incremented value is this worker's own, so each multiple of 25 is printed exactly
        // once.
        const int n = ++done;
        if (n % 25 == 0) std::fprintf(stderr, "%d / %d\n", n, count);
    });
    std::printf("%d photos of %dx%d, %.1f MB each on average, written to %s in %.0f s\n", count,
                width, height, double(bytes.load()) / count / 1e6, qPrintable(folder),
                timer.elapsed() / 1000.0);
    return 0;
}
