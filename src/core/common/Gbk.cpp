#include "core/common/Gbk.h"

#include <iconv.h>
#include <QByteArray>
#include <QString>
#include <array>
#include <atomic>

namespace studio {
namespace {

// Bytes of one character in GBK through iconv; characters GBK cannot hold are
// written as "?" by the code page, so they count 1.
int charBytes(const QString& one) {
    static const iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return one.at(0).unicode() < 0x80 ? 1 : 2;
    QByteArray in = one.toUtf8();
    char out[8];
    char* inPtr = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outPtr = out;
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return 1;
    return static_cast<int>(sizeof out - outLeft);
}

// Bytes of a character of the basic plane, asked of iconv once per character:
// long exports measure every cell. 0 means not asked yet.
int basicCharBytes(QChar c) {
    static std::array<std::atomic<quint8>, 0x10000> known{};
    std::atomic<quint8>& slot = known[c.unicode()];
    quint8 bytes = slot.load(std::memory_order_relaxed);
    if (bytes == 0) {
        bytes = quint8(charBytes(QString(c)));
        slot.store(bytes, std::memory_order_relaxed);
    }
    return bytes;
}

}  // namespace

int gbkByteLength(QStringView text) {
    int total = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            ++total;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size()) {
            QString pair(c);
            pair += text[++i];
            total += charBytes(pair);
            continue;
        }
        total += basicCharBytes(c);
    }
    return total;
}

}  // namespace studio
