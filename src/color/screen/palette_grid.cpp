#include "color/screen/palette_grid.h"

namespace kx {
namespace {

int column_x(int column) {
    // One step of 9 instead of 10 between the 17th and 18th columns.
    return column <= 16 ? 1 + 10 * column : 170 + 10 * (column - 17);
}
int column_width(int column) {
    return column == 15 || column == 16 ? 8 : 9;
}
int row_y(int row) {
    // The lower four rows sit one pixel further down.
    return row < 4 ? 7 * row : 29 + 7 * (row - 4);
}
constexpr int kRowHeight = 6;

// The last band whose start, less one, is at or before p: columns or rows.
int band_at(int p, int count, int (*start)(int)) {
    int band = 0;
    while (band + 1 < count && start(band + 1) - 1 <= p) ++band;
    return band;
}

}  // namespace

CellRect grid_cell(int colour) {
    const int row = colour / kGridColumns;
    const int column = colour % kGridColumns;
    return CellRect{column_x(column), row_y(row), column_width(column), kRowHeight};
}

int grid_colour_at(int x, int y) {
    if (x < 0 || x >= kGridWidth || y < 0 || y >= kGridHeight) return -1;
    return band_at(y, kGridRows, row_y) * kGridColumns + band_at(x, kGridColumns, column_x);
}

}  // namespace kx
