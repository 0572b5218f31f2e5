// The palette screen's own menu bar: "palette", "cluster", "arrange" and "value", whose items run
// the palette commands.
#pragma once

#include "ui/menus/pull_menu.h"

namespace kx {

inline constexpr int kPaletteMenuPalette = 0;
inline constexpr int kPaletteMenuCluster = 1;
inline constexpr int kPaletteMenuArrange = 2;
inline constexpr int kPaletteMenuValue = 3;

PullMenu* palette_menu_bar();
// An item by menu and item number (list order); null when there is none.
PullMenu* palette_menu_item(int menu, int item);
// Greys out what cannot run now and marks " cycle draw" while it is on: " menu colors" while the
// menus reserve their own colours, "use cel" without a cel, "paste" and "blend" without the
// colour clipboard.
void update_palette_menu();
// Runs the command of an item; numbers that name no item are ignored.
void run_palette_menu_item(int menu, int item);

}  // namespace kx
