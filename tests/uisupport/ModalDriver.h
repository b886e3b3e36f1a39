#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace studio::test {

// Runs an action on the next modal window that opens (a window shown with exec()
// blocks the test until it closes). The action gets the modal widget.
inline void whenModalOpens(std::function<void(QWidget*)> action, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto* elapsed = new QElapsedTimer;
    elapsed->start();
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, elapsed, action = std::move(action), timeoutMs] {
                         QWidget* modal = QApplication::activeModalWidget();
                         if (!modal && elapsed->elapsed() < timeoutMs) return;
                         timer->stop();
                         timer->deleteLater();
                         delete elapsed;
                         if (modal) action(modal);
                     });
    timer->start();
}

}  // namespace studio::test
