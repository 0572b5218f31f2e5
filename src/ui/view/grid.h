// The grid that snaps the pointer: its menu, and the lines it draws.
#pragma once

#include "raster/fn_ref.h"

namespace kx {

// Every grid line as a one-pixel box (x, y, w, h): a column at each x = grid_x + k * grid_w
// below 320, then a row at each y = grid_y + k * grid_h below 200.
void for_each_grid_line(FnRef<void(int x, int y, int w, int h)> box);

// "Grid Snap Control".
void grid_menu();

}  // namespace kx
