// The program's pull-down menus: the bar with its seven titles, the items under them with the
// command each runs, and the marks that grey out what cannot run now.
#pragma once

namespace kx {

struct PullMenu;

// The menus, numbered as the dispatcher numbers them (list order, not screen order).
inline constexpr int kMenuKinetra = 0;
inline constexpr int kMenuFlic = 1;
inline constexpr int kMenuPic = 2;
inline constexpr int kMenuSwap = 3;
inline constexpr int kMenuCel = 4;
inline constexpr int kMenuTrace = 5;
inline constexpr int kMenuExtra = 6;
inline constexpr int kMenuCount = 7;

// The program's menu bar with the whole tree under it.
PullMenu* menu_bar();
// An item by menu and item number (list order); null when there is none.
PullMenu* menu_item(int menu, int item);
// Clears every disabled mark, then greys out what cannot run now: the cel items without a cel,
// the trace items that need two frames, the swap items without a swap screen.
void update_disabled();

// Runs the command of an item (menu and item in list order); numbers that name no item, and
// the separator lines, run nothing.
void pull_dispatch(int menu, int item);
// Runs the item the last pull-down interaction or menu letter chose, between hide_menus and
// show_menus.
void run_menu_choice();

}  // namespace kx
