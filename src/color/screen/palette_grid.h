// The palette screen's colour grid: 8 rows of 32 cells, colour i in row i / 32 and column
// i mod 32. The cells are not evenly spaced: the rows start 0, 7, 14, 21, 29, 36, 43 and 50
// pixels below the grid's top and are 6 high; the columns start at x 1, 11, ..., 161, then 170,
// 180, ..., 310 and are 9 wide, except columns 15 and 16, which are 8.
#pragma once

namespace kx {

inline constexpr int kGridColumns = 32;
inline constexpr int kGridRows = 8;
// The grid's extent from its corner: x 0..319, y 0..56 (the last row's frame included).
inline constexpr int kGridWidth = 320;
inline constexpr int kGridHeight = 57;

// A cell, relative to the grid's corner.
struct CellRect {
    int x = 0, y = 0, w = 0, h = 0;
};
CellRect grid_cell(int colour);

// The colour whose cell a point relative to the grid's corner hits, or -1 off the grid. The
// frame pixel before a cell and the gap after it count as the cell's, so every point of the
// grid names a colour.
int grid_colour_at(int x, int y);

}  // namespace kx
