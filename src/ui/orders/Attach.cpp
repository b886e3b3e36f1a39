/*
 * Attaches every order window to the navigator: booking, shooting, later stage, then records.
 */
#include "ui/shell/WindowCatalog.h"

namespace studio::ui {

void attachOrderWindows(Tfmmain& main) {
    attachBookingWindows(main);
    attachShootingWindows(main);
    attachLaterStageWindows(main);
    attachOrderRecordWindows(main);
}

}  // namespace studio::ui
