#pragma once

#include <QSize>

namespace studio {

// The windows are laid out for 1024×768; a screen too small in only one direction
// still works, one smaller in both does not.
inline bool screenSizeAcceptable(const QSize& screen) {
    return !(screen.width() < 1024 && screen.height() < 768);
}

}  // namespace studio
