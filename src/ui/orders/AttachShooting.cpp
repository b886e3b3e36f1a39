#include "shell/WindowCatalog.h"

#include "shell/Navigator.h"
#include "shell/Tfmmain.h"

namespace studio::ui {

void attachShootingWindows(Tfmmain& main) {
    Navigator& n = *main.navigator();
    (void)n;
}

}  // namespace studio::ui
