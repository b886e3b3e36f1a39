#pragma once

#include <span>

namespace studio::ui {

// One item of the main window's menu bar: the menu, the item's caption, the right
// that guards it ("" = none) and the key of what it opens (Navigator).
struct MenuItem {
    const char16_t* menu;
    const char16_t* caption;
    const char* right;
    const char* key;
};

// The whole menu bar in order.
std::span<const MenuItem> menuItems();

}  // namespace studio::ui
