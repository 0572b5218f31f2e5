// The menus over the picture: the menu bar at the top and the current panel (the control panel,
// or a dialog's panel while that runs), drawn by the outermost show_menus and taken off by the
// outermost hide_menus. Every command that draws on the picture runs between hide_menus and
// show_menus.
#pragma once

#include <cstdint>

#include "ui/widgets/button.h"

namespace kx {

struct PullMenu;

// The program's own menu bar and control panel, attached while the menus are toggled on. Set
// them while the menus are not drawn.
void set_program_menus(PullMenu* bar, Button* control_panel);
PullMenu* program_menu_bar();
Button* program_control_panel();

// The menu bar the pull-down interaction runs on: null while the menus are toggled off or a
// modal panel runs.
PullMenu* shown_menu_bar();
void set_shown_menu_bar(PullMenu* bar);

// The bracket. show_menus draws the bar and the current panel when its count was 0 before;
// hide_menus takes them off when its count was 1 before. Both rebuild the overlay and refresh
// the zoom view.
void show_menus();
void hide_menus();
int menus_shown_depth();
void set_menus_shown_depth(int depth);
// The outermost show_menus has drawn (whatever bar and panel there were) and no hide_menus has
// taken them off yet.
bool menus_drawn();

// A modal panel takes the menus over at whatever depth of the bracket it is entered:
// menus_take_off takes off what is drawn and sets the count to 0, menus_put_back restores the
// count and draws the menus again if they were drawn (with the bar and panel pointers then set).
struct MenusShownState {
    int depth = 0;
    bool drawn = false;
};
MenusShownState menus_take_off();
void menus_put_back(const MenusShownState& state);

// Detaches the program's bar and control panel, or attaches them again. Bracket it with
// hide_menus and show_menus.
void toggle_menus();
bool menus_toggled_on();

}  // namespace kx
