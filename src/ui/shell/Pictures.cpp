/*
 * Draws the program's pictures in code at run time: tiles with one glyph, the hub banner and the
 * splash. Each starts from a pixmap sized for the screen's pixel ratio. Callers therefore pass
 * sizes in logical pixels and get a pixmap that paints at that size. A tile given no colour takes
 * one from a small fixed palette, chosen by hashing its text, so the same text gets the same
 * colour.
 */
#include "ui/shell/Pictures.h"

#include "core/common/ProductInfo.h"

#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace studio::ui {
namespace {

// Drawn at the screen's own pixel density, so the pictures stay sharp on a
// high-DPI screen where Qt scales the windows.
QPixmap sharpPixmap(QSize size) {
    // With no GUI application object there is no screen to ask, so ratio 1 is used.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The backing store is in device pixels: 100×100 at ratio 1.5 gives 150×150. Setting the ratio
    // makes painters and layouts treat it as 100×100 again.
    QPixmap pm(size * ratio);
    pm.setDevicePixelRatio(ratio);
    return pm;
}

}  // namespace

QColor pictureColor(const QString& seed) {
    static const QColor palette[] = {QColor(0xc0, 0x5b, 0x7e), QColor(0x9a, 0x7b, 0x4f),
                                     QColor(0x4f, 0x7c, 0x9a), QColor(0x6b, 0x8e, 0x4e),
                                     QColor(0x8a, 0x5c, 0xa8), QColor(0xc4, 0x7a, 0x3c)};
    uint h = qHash(seed);
    // The hash modulo the palette's length, six, picks the index.
    return palette[h % (sizeof palette / sizeof palette[0])];
}

QPixmap glyphPicture(const QString& glyph, int size, QColor color) {
    // A default-constructed, invalid colour means the glyph picks its own colour.
    if (!color.isValid()) color = pictureColor(glyph);
    QPixmap pm = sharpPixmap(QSize(size, size));
    // The pixmap is cleared to transparent because its contents start undefined, and the corners
    // outside the rounded rectangle must stay see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, size);
    g.setColorAt(0, color.lighter(135));
    g.setColorAt(1, color.darker(115));
    QPainterPath path;
    // The rectangle is inset by one pixel so the 1-pixel outline fits inside. The corner radius is
    // a fifth of the size, 6.4 for a 32-pixel tile.
    path.addRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    p.fillPath(path, g);
    p.setPen(QPen(color.darker(140), 1));
    p.drawPath(path);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // The glyph is 11/20 of the tile, at least 8 pixels: 32 gives 352/20 = 17, and 10 gives 5,
    // raised to 8.
    f.setPixelSize(qMax(8, size * 11 / 20));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // Only the first character is drawn, so an empty glyph leaves the tile without text.
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph.left(1));
    return pm;
}

QPixmap bannerPicture(const QString& title, const QString& subtitle, QSize size) {
    // No transparent fill is needed, because the gradient below covers every pixel.
    QPixmap pm = sharpPixmap(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, size.width(), 0);
    g.setColorAt(0, QColor(0x7a, 0x2e, 0x4a));
    g.setColorAt(1, QColor(0xe8, 0xc3, 0xa0));
    p.fillRect(QRect(QPoint(), size), g);
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(size.height() * 2 / 5);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The title box is the top two thirds, with text at 2/5 of the height. The subtitle box starts
    // at the middle with text at 1/5. For a height of 60, the title is 24 px in rows 0–40 and the
    // subtitle is 12 px in rows 30–60.
    p.drawText(QRect(20, 0, size.width() - 40, size.height() * 2 / 3),
               Qt::AlignVCenter | Qt::AlignLeft, title);
    f.setPixelSize(size.height() / 5);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(22, size.height() / 2, size.width() - 40, size.height() / 2),
               Qt::AlignVCenter | Qt::AlignLeft, subtitle);
    return pm;
}

QPixmap splashPicture(QSize size) {
    QPixmap pm = sharpPixmap(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius is 0.7 of the width, so the pale centre fades to the darker colour towards the
    // edges.
    QRadialGradient g(size.width() / 2.0, size.height() / 2.0, size.width() * 0.7);
    g.setColorAt(0, QColor(0xfb, 0xf3, 0xea));
    g.setColorAt(1, QColor(0xc9, 0x8b, 0x9f));
    p.fillRect(QRect(QPoint(), size), g);
    QFont f(QStringLiteral("Noto Serif CJK SC"));
    f.setPixelSize(size.height() / 9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x7a, 0x2e, 0x4a));
    p.drawText(QRect(0, size.height() / 4, size.width(), size.height() / 3), Qt::AlignCenter,
               productTitle());
    f.setPixelSize(size.height() / 18);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, size.height() * 3 / 5, size.width(), size.height() / 5), Qt::AlignCenter,
               QStringLiteral("预约 · 拍照 · 选片 · 后期 · 取件"));
    return pm;
}

}  // namespace studio::ui
