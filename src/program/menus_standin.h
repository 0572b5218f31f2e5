// Stand-in for the pull-down menus and the control panel until they are built: neither exists,
// so nothing is drawn over the picture, no key is a menu letter or a panel key equivalent and
// the pointer is never over the menu bar.
#pragma once

#include <cstdint>

namespace kx {

// The pointer lies inside the menu bar.
bool pointer_in_menu_bar_standin();
// Greys out the menu items that cannot run now.
void update_disabled_standin();
// A menu title letter drops its menu down; true when the key was used up.
bool menu_by_key_standin(uint16_t key);
// The control panel's key equivalents; true when a button took the key.
bool panel_key_standin(uint16_t key);
// Tracks the pointer through the menu bar and runs the item chosen.
void pull_track_and_dispatch_standin();
void panel_click_standin();

}  // namespace kx
