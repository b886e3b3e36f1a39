#include "ui/shell/WindowCatalog.h"

namespace studio::ui {

void attachWindows(Tfmmain& main) {
    attachAccessWindows(main);
    attachCatalogueWindows(main);
    attachOrderWindows(main);
    attachPhotoWindows(main);
    attachSideServiceWindows(main);
}

}  // namespace studio::ui
