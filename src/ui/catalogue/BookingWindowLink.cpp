/*
 * Holds the booking window in a function-local static QPointer, which turns null by itself when
 * the window is destroyed.
 */
#include "ui/catalogue/BookingWindowLink.h"

#include <QPointer>
#include <QWidget>

namespace studio::ui {
namespace {

QPointer<QWidget>& bookingWindow() {
    static QPointer<QWidget> window;
    return window;
}

}  // namespace

void registerBookingWindow(QWidget* window) {
    bookingWindow() = window;
}

QWidget* openBookingWindow() {
    return bookingWindow().data();
}

// If close() is refused, the pointer is kept and false is returned.
bool closeBookingWindow() {
    QWidget* window = bookingWindow().data();
    if (!window) return true;
    if (!window->close()) return false;
    bookingWindow() = nullptr;
    return true;
}

}  // namespace studio::ui
