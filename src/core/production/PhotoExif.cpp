/*
 * Reads a photo's EXIF block with libexif and returns either the embedded thumbnail bytes or a
 * text dump of its tags. Both public calls go through loadExif, which keeps the loader only while
 * loading and hands back the data in a unique_ptr that drops libexif's reference when it goes.
 * exifText walks every IFD with a callback that appends "title: value" lines to one group per IFD.
 * Each group that is not empty becomes a section headed by the IFD's name in brackets.
 */
#include "core/production/PhotoExif.h"

#include <QFile>
#include <QStringList>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <memory>

namespace studio::production {
namespace {

// Drops the reference that exif_loader_get_data handed over, so the data is freed with the last
// owner.
struct ExifDataDeleter {
    void operator()(ExifData* d) const { exif_data_unref(d); }
};
using ExifPtr = std::unique_ptr<ExifData, ExifDataDeleter>;

// Feeds the file to libexif chunk by chunk; the loader stops asking as soon as it
// has the EXIF block or meets the picture data, so a photo of 50 MB costs a few
// kilobytes of reading.
ExifPtr loadExif(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    ExifLoader* loader = exif_loader_new();
    if (!loader) return nullptr;
    char buffer[8192];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        // End of file and a read error both stop the feeding; the loader then yields whatever it
        // gathered, possibly nothing.
        if (n <= 0) break;
        // exif_loader_write returns zero once it wants no more bytes, which ends the reading
        // early.
        if (!exif_loader_write(loader, reinterpret_cast<unsigned char*>(buffer),
                               static_cast<unsigned int>(n)))
            break;
    }
    // The data holds its own reference, so the loader can be released right after.
    ExifPtr data(exif_loader_get_data(loader));
    exif_loader_unref(loader);
    return data;
}

struct DumpState {
    QStringList* lines;
    ExifIfd ifd;
};

void dumpEntry(ExifEntry* entry, void* user) {
    auto* state = static_cast<DumpState*>(user);
    char value[1024];
    const char* title = exif_tag_get_title_in_ifd(entry->tag, state->ifd);
    const char* text = exif_entry_get_value(entry, value, sizeof value);
    // Entries with no title in this IFD, no value text or only whitespace are skipped.
    if (!title || !text) return;
    const QString shown = QString::fromUtf8(text).trimmed();
    if (shown.isEmpty()) return;
    state->lines->append(QStringLiteral("%1: %2").arg(QString::fromUtf8(title), shown));
}

}  // namespace

QByteArray exifThumbnail(const QString& path) {
    const ExifPtr data = loadExif(path);
    // data->data holds the embedded thumbnail; a block without one gives an empty array.
    if (!data || !data->data || data->size == 0) return {};
    return QByteArray(reinterpret_cast<const char*>(data->data), qsizetype(data->size));
}

QString exifText(const QString& path) {
    const ExifPtr data = loadExif(path);
    if (!data) return {};
    QStringList lines;
    for (int i = 0; i < EXIF_IFD_COUNT; ++i) {
        ExifContent* content = data->ifd[i];
        if (!content || content->count == 0) continue;
        QStringList group;
        DumpState state{&group, ExifIfd(i)};
        exif_content_foreach_entry(content, dumpEntry, &state);
        if (group.isEmpty()) continue;
        // A blank line separates one IFD's section from the next.
        if (!lines.isEmpty()) lines << QString();
        lines << QStringLiteral("[%1]").arg(QString::fromUtf8(exif_ifd_get_name(ExifIfd(i))));
        lines << group;
    }
    return lines.join(u'\n');
}

}  // namespace studio::production
