// Stand-in: there is no menu bar and no control panel in this build (see menus_standin.h).
#include "program/menus_standin.h"

namespace kx {

bool pointer_in_menu_bar_standin() { return false; }
void update_disabled_standin() {}
bool menu_by_key_standin(uint16_t) { return false; }
bool panel_key_standin(uint16_t) { return false; }
void pull_track_and_dispatch_standin() {}
void panel_click_standin() {}

}  // namespace kx
