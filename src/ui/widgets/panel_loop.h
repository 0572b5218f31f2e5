// The secondary main loop of the full-screen menus (the palette and optics screens): the main
// loop's structure on the current panel and the shown menu bar, with the chosen pull-down item
// handed to the caller.
#pragma once

#include <cstdint>

namespace kx {

using MenuItemFn = void (*)(int menu, int item);
using PictureClickFn = void (*)();

// Runs until space, "q" or "x" (either case) falls through every menu letter and panel key, a
// fresh right press lands on the picture, or a button sets the modal end flag. A chosen item
// calls `item`; a fresh left press on the picture calls `picture_click` when given.
void panel_loop(MenuItemFn item, PictureClickFn picture_click);

}  // namespace kx
