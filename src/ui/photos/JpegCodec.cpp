/*
 * Reads and writes JPEG data in memory with libjpeg, and scans the markers by hand to learn the
 * size and first comment without decoding. runDecode and runEncode replace libjpeg's fatal-error
 * exit with a longjmp back to their own setjmp, so a bad file ends as a null image or an empty
 * result rather than a process exit. Warnings that mean damaged data mark a decoded picture
 * incomplete. decodeJpeg falls back to QImageReader when libjpeg cannot give an RGB picture or a
 * size. encodeJpeg converts to RGB32 and copies libjpeg's malloc'd output into a QByteArray.
 */
#include "ui/photos/JpegCodec.h"

#include <QBuffer>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace studio::ui {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the decode call. Warnings are counted when they mean the
// picture is not what the file holds.
struct ErrorManager {
    // base must stay the first member: the handlers cast libjpeg's jpeg_error_mgr pointer back to
    // ErrorManager.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool damaged = false;
};

// Jumps with 1, so setjmp in the decode or encode call returns nonzero and takes its error branch.
void onError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
    // libjpeg passes negative levels for warnings and zero or more for trace messages; only
    // warnings are examined.
    if (level >= 0) return;  // trace messages
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    switch (info->err->msg_code) {
        case JWRN_JPEG_EOF:       // the file stops before the picture does
        case JWRN_HIT_MARKER:     // a segment of data is missing
        case JWRN_HUFF_BAD_CODE:  // damaged data
        case JWRN_MUST_RESYNC:
            errors->damaged = true;
            break;
        default:
            break;  // e.g. stray bytes between segments: the picture is whole
    }
}

// Inputs and outputs live in the caller's frame, so a longjmp out of runDecode skips no
// destructors of its own.
struct Decode {
    const QByteArray* data;
    int denominator;
    JpegPicture result;
    bool unsupported = false;
};

// Kept free of objects with destructors: a jump out of libjpeg skips them.
void runDecode(Decode* d) {
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    // setjmp returns 0 on the first pass. It returns nonzero only after onError's longjmp, which
    // can come from any libjpeg call below.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        // What was decoded before the error is not the photo.
        d->result.image = QImage();
        d->result.complete = false;
        return;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(d->data->constData()),
                 static_cast<unsigned long>(d->data->size()));
    // Data that is not JPEG makes this call fail, so size stays invalid, and decodeJpeg then tries
    // the general reader.
    jpeg_read_header(&info, TRUE);
    d->result.size = QSize(int(info.image_width), int(info.image_height));
    // Four-component data is left for the fallback; only grey and three-channel pictures are
    // decoded here.
    if (info.num_components != 1 && info.num_components != 3) {
        d->unsupported = true;
        jpeg_destroy_decompress(&info);
        return;
    }
    info.scale_num = 1;
    // For example, a 4000×3000 photo with denominator 8 comes out 500×375; libjpeg rounds odd
    // sizes up.
    info.scale_denom = static_cast<unsigned int>(d->denominator);
    info.out_color_space = JCS_EXT_BGRX;  // QImage::Format_RGB32 in memory order
    jpeg_start_decompress(&info);
    // A QImage too large to allocate is null; it is returned with complete still false.
    d->result.image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (d->result.image.isNull()) {
        jpeg_destroy_decompress(&info);
        return;
    }
    // Each scanline is written straight into the matching row of the QImage, so there is no extra
    // buffer.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = d->result.image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The picture counts as complete only if no damaging warning came during the whole decode.
    d->result.complete = !errors.damaged;
}

// JPEG segment lengths and frame dimensions are stored high byte first.
quint16 bigEndian16(const uchar* p) {
    return quint16((p[0] << 8) | p[1]);
}

struct Encode {
    const QImage* image;
    int quality;
    const QByteArray* comment;
    unsigned char* out = nullptr;
    unsigned long size = 0;
    bool ok = false;
};

// On a libjpeg error ok stays false. Any buffer jpeg_mem_dest already allocated is still left in
// out for the caller to free.
void runEncode(Encode* e) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        return;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &e->out, &e->size);
    info.image_width = JDIMENSION(e->image->width());
    info.image_height = JDIMENSION(e->image->height());
    // The RGB32 rows are passed as they are, four bytes per pixel, with the padding byte ignored
    // through BGRX.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    // TRUE forces quantisation values into the baseline range.
    jpeg_set_quality(&info, e->quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes extra markers only after jpeg_start_compress and before the first scanline.
    if (!e->comment->isEmpty())
        jpeg_write_marker(&info, JPEG_COM, reinterpret_cast<const JOCTET*>(e->comment->constData()),
                          unsigned(e->comment->size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(e->image->constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    e->ok = true;
}

}  // namespace

// Walks the segments after the FF D8 start marker. Each segment starts with FF and a marker byte;
// those with lengths are skipped by that length. For example, FF E0 00 10 at offset 2 moves the
// scan to 2 + 2 + 16 = 20. The scan stops at the start of the picture data, at the end marker, or
// at a truncated segment, keeping whatever it has found so far.
JpegHeader readJpegHeader(const QByteArray& data) {
    JpegHeader header;
    const auto* p = reinterpret_cast<const uchar*>(data.constData());
    const qsizetype n = data.size();
    if (n < 4 || p[0] != 0xff || p[1] != 0xd8) return header;
    qsizetype at = 2;
    while (at + 4 <= n) {
        if (p[at] != 0xff) return header;
        const uchar marker = p[at + 1];
        // A run of FF bytes before a marker is padding; advancing by one byte reaches the real
        // marker.
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        // These markers carry no length field, so only their two bytes are skipped.
        if (marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) {
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) break;  // the picture data begins
        const int length = bigEndian16(p + at + 2);
        // The length counts its own two bytes. A smaller value, or a segment that runs past the
        // data, ends the scan.
        if (length < 2 || at + 2 + length > n) break;
        const uchar* body = p + at + 4;
        // Only the first comment segment is kept; later ones are skipped.
        if (marker == 0xfe && header.comment.isNull()) {
            header.comment = QByteArray(reinterpret_cast<const char*>(body), length - 2);
        } else if (((marker >= 0xc0 && marker <= 0xcf) && marker != 0xc4 && marker != 0xc8 &&
                    marker != 0xcc) &&
                   length >= 7) {
            // Frame headers are C0 to CF, apart from C4, C8 and CC. Their body holds precision,
            // then height at byte 1 and width at byte 3.
            header.size = QSize(bigEndian16(body + 3), bigEndian16(body + 1));
        }
        at += 2 + length;
    }
    return header;
}

JpegPicture decodeJpeg(const QByteArray& data, int denominator) {
    Decode d{&data, denominator, {}};
    runDecode(&d);
    // The libjpeg result is returned whenever the header gave a size, even if decoding failed
    // later; in that case the image is null and complete is false.
    if (!d.unsupported && d.result.size.isValid()) return d.result;
    // Four-channel (CMYK) photos, and pictures of another kind under a JPEG name:
    // the general reader converts them.
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // Orientation tags are ignored here, as they are on the libjpeg path, so both paths return the
    // stored pixels.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    // Rounds up as libjpeg does. For example, 4001 / 8 gives 501, and qMax keeps at least one
    // pixel.
    if (size.isValid() && denominator > 1)
        reader.setScaledSize(QSize(qMax(1, (size.width() + denominator - 1) / denominator),
                                   qMax(1, (size.height() + denominator - 1) / denominator)));
    JpegPicture picture;
    picture.size = size;
    picture.image = reader.read().convertToFormat(QImage::Format_RGB32);
    // Here complete only means something was decoded: the reader reports no damaged data.
    picture.complete = !picture.image.isNull();
    return picture;
}

QByteArray encodeJpeg(const QImage& image, int quality, const QByteArray& comment) {
    // A null image gives an empty byte array.
    if (image.isNull()) return {};
    const QImage source = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    Encode e{&source, quality, &comment};
    runEncode(&e);
    QByteArray bytes;
    // The bytes are copied before libjpeg's malloc'd buffer is freed; free is also harmless when
    // out is null.
    if (e.ok && e.out) bytes = QByteArray(reinterpret_cast<const char*>(e.out), qsizetype(e.size));
    std::free(e.out);
    return bytes;
}

}  // namespace studio::ui
