#pragma once

#include "core/store/DbError.h"

class QWidget;

namespace studio::ui {

// A write the store refused: a one-row write shows the store's own reason; a
// multi-row write (rolled back whole) shows the "交易错误" prompt with it.
void showWriteError(QWidget* parent, const DbError& error, bool severalRows = false);

}  // namespace studio::ui
