/*
 * A splash window of fixed size, centred on the primary screen, whose painting draws the shared
 * splash picture scaled to the window size; showFor keeps it up for a set time while the
 * application goes on painting.
 */
#include "ui/shell/TFromStart.h"

#include "ui/shell/Pictures.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace studio::ui {

TFromStart::TFromStart(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("TFromStart"));
    setFixedSize(560, 320);
    // Centres on the full geometry of the primary screen; with no primary screen the window keeps
    // its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TFromStart::showFor(int milliseconds) {
    show();
    // Paints at once, so the picture is on screen before the wait begins.
    repaint();
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // The local loop runs only until the single-shot timer quits it; paint and timer events are
    // still handled, but keys and clicks are held back, so showFor returns after the given time
    // whatever the user does.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TFromStart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, splashPicture(size()));
}

}  // namespace studio::ui
