#pragma once

class QWidget;

namespace studio::ui {

// The one booking window, while it exists. The booking window registers itself
// when it is made (the registration ends by itself when the window is destroyed);
// the card-number setting closes it, because a booking window reads the card mode
// only when it is made.
void registerBookingWindow(QWidget* window);
QWidget* openBookingWindow();
// Closes the open booking window (which asks first about an order it holds that is
// not saved); false when it stays open. The booking window drops its instance when
// it closes (for example with Qt::WA_DeleteOnClose, or its opener's exec()
// returning), so the next booking makes a new one.
bool closeBookingWindow();

}  // namespace studio::ui
