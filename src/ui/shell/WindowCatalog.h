#pragma once

namespace studio::ui {

class Tfmmain;

// Attaches every window the program has to its navigation key. Each area adds its
// windows here; keys without a window stay disabled in the menus and hubs.
void attachWindows(Tfmmain& main);

}  // namespace studio::ui
