#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace studio::ui {

// The program's own pictures, drawn rather than shipped: a rounded tile with a
// glyph, in one of a few studio colours picked from the text.
QPixmap glyphPicture(const QString& glyph, int size, QColor color = QColor());
QColor pictureColor(const QString& seed);
// A banner strip with a title, for the hubs.
QPixmap bannerPicture(const QString& title, const QString& subtitle, QSize size);
// The splash picture.
QPixmap splashPicture(QSize size);

}  // namespace studio::ui
