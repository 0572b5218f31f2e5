// The optics screen's own menu bar: PRESETS, MOVEMENT and ELEMENT.
#pragma once

#include "ui/menus/pull_menu.h"

namespace kx {

inline constexpr int kOpticsMenuPresets = 0;
inline constexpr int kOpticsMenuMovement = 1;
inline constexpr int kOpticsMenuElement = 2;

PullMenu* optics_menu_bar();
// An item by menu and item number (list order); null when there is none.
PullMenu* optics_menu_item(int menu, int item);
// Marks the easing options that are on and the chosen element, greys out the elements that
// cannot be had (and falls back from them to FLIC).
void update_optics_menu();
// Runs the command of an item; numbers that name no item are ignored.
void run_optics_menu_item(int menu, int item);

}  // namespace kx
