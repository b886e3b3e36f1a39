/*
 * Composes a picture of the area under the main window's frame. Each visible top-level window's
 * grab is painted at its offset from the frame's top-left corner, so later windows in the list
 * cover earlier ones.
 */
#include "ui/shell/Screenshot.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace studio::ui {

QImage composeScreen(QWidget* mainWindow) {
    const QRect area = mainWindow->frameGeometry();
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // grab() covers only the client area, so the frame's own strip stays white. Parts of windows
    // lying outside the frame fall off the image.
    p.drawPixmap(mainWindow->geometry().topLeft() - area.topLeft(), mainWindow->grab());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == mainWindow || !w->isVisible() || w->windowType() == Qt::ToolTip) continue;
        p.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
    }
    return image;
}

bool saveScreen(QWidget* mainWindow, const QString& file) {
    return composeScreen(mainWindow).save(file, "PNG");
}

}  // namespace studio::ui
