// Whole display rows kept aside while something is drawn over them: the picture rows under a
// drawn panel, or under the outline of a panel being dragged.
#pragma once

#include <cstdint>

namespace kx {

// A block from the allocator holding display rows top .. top + rows - 1, 320 bytes each (rows
// off the display hold zeros); null when the block cannot be had.
uint8_t* save_display_rows(int top, int rows);
// Copies the rows back to the display, where they lie on it; the block stays.
void restore_display_rows(const uint8_t* block, int top, int rows);
// Takes the rows again into a block of that size, for an outline that moved.
void read_display_rows(uint8_t* block, int top, int rows);

}  // namespace kx
