#include "ui/shell/WindowCatalog.h"

namespace studio::ui {

void attachOrderWindows(Tfmmain& main) {
    attachBookingWindows(main);
    attachShootingWindows(main);
    attachLaterStageWindows(main);
}

}  // namespace studio::ui
