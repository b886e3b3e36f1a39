/*
 * Attaches the windows of each program area to the main window's navigator keys, one area after
 * another.
 */
#include "ui/shell/WindowCatalog.h"

namespace studio::ui {

void attachWindows(Tfmmain& main) {
    attachAccessWindows(main);
    attachCatalogueWindows(main);
    attachOrderWindows(main);
    attachPhotoWindows(main);
    attachFinanceWindows(main);
    attachStockWindows(main);
    attachCustomerWindows(main);
    attachSideServiceWindows(main);
    attachMaintenanceWindows(main);
    attachStaffWindows(main);
}

}  // namespace studio::ui
