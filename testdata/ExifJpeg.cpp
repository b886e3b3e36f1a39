#include "testdata/ExifJpeg.h"

#include <vector>

namespace studio::testdata {
namespace {

// Little-endian TIFF: the byte order marker "II" tells readers so.
void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xffff));
    put16(b, quint16(v >> 16));
}

enum : quint16 { kShort = 3, kLong = 4, kAscii = 2 };

struct Entry {
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray data;  // the value's bytes; stored inline when 4 bytes or fewer
};

Entry ascii(quint16 tag, const QString& text) {
    QByteArray bytes = text.toLatin1();
    bytes.append('\0');
    return {tag, kAscii, quint32(bytes.size()), bytes};
}

Entry shortValue(quint16 tag, quint16 v) {
    QByteArray b;
    put16(b, v);
    return {tag, kShort, 1, b};
}

Entry longValue(quint16 tag, quint32 v) {
    QByteArray b;
    put32(b, v);
    return {tag, kLong, 1, b};
}

// Writes one IFD at tiff.size(): the entry count, the 12-byte entries (sorted
// by tag, as readers expect), the offset of the next IFD, then the values too
// long to sit inline. Returns the position of the next-IFD offset so it can be
// filled in once the next IFD's place is known.
qsizetype writeIfd(QByteArray& tiff, const std::vector<Entry>& entries) {
    const quint32 start = quint32(tiff.size());
    quint32 dataAt = start + 2 + 12 * quint32(entries.size()) + 4;
    QByteArray values;
    put16(tiff, quint16(entries.size()));
    for (const Entry& e : entries) {
        put16(tiff, e.tag);
        put16(tiff, e.type);
        put32(tiff, e.count);
        if (e.data.size() <= 4) {
            tiff.append(e.data);
            tiff.append(QByteArray(4 - e.data.size(), '\0'));
        } else {
            put32(tiff, dataAt + quint32(values.size()));
            values.append(e.data);
            if (values.size() % 2) values.append('\0');  // values start on even offsets
        }
    }
    const qsizetype next = tiff.size();
    put32(tiff, 0);
    tiff.append(values);
    return next;
}

void patch32(QByteArray& b, qsizetype at, quint32 v) {
    QByteArray bytes;
    put32(bytes, v);
    b.replace(at, 4, bytes);
}

}  // namespace

QByteArray withExifThumbnail(const QByteArray& jpeg, const QByteArray& thumbnailJpeg,
                             const ExifTags& tags) {
    if (jpeg.size() < 2 || quint8(jpeg[0]) != 0xff || quint8(jpeg[1]) != 0xd8) return {};
    // TIFF header: byte order, the magic 42, offset of IFD0 (right after it).
    QByteArray tiff("II");
    put16(tiff, 42);
    put32(tiff, 8);
    // IFD0 describes the photo; IFD1 the thumbnail, whose bytes follow it.
    const qsizetype ifd0Next =
        writeIfd(tiff, {ascii(0x010f, tags.make), ascii(0x0110, tags.model), shortValue(0x0112, 1),
                        ascii(0x0132, tags.dateTime)});
    patch32(tiff, ifd0Next, quint32(tiff.size()));
    const quint32 ifd1Size = 2 + 12 * 3 + 4;
    const quint32 thumbnailAt = quint32(tiff.size()) + ifd1Size;
    writeIfd(tiff, {shortValue(0x0103, 6), longValue(0x0201, thumbnailAt),
                    longValue(0x0202, quint32(thumbnailJpeg.size()))});
    tiff.append(thumbnailJpeg);

    // APP1 segment: marker, big-endian length (counting itself), "Exif\0\0", TIFF.
    const qsizetype length = 2 + 6 + tiff.size();
    if (length > 0xffff) return {};
    QByteArray out;
    out.reserve(jpeg.size() + length + 2);
    out.append(jpeg.left(2));
    out.append(char(0xff));
    out.append(char(0xe1));
    out.append(char((length >> 8) & 0xff));
    out.append(char(length & 0xff));
    out.append("Exif\0\0", 6);
    out.append(tiff);
    out.append(jpeg.mid(2));
    return out;
}

}  // namespace studio::testdata
