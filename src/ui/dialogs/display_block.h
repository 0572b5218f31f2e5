// Display pixels kept under a message box while it is up.
#pragma once

#include <cstdint>

namespace kx {

// The part of a rectangle that lies on the display, with its pixels.
struct SavedBlock {
    uint8_t* pixels = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
};

// Keeps the display pixels of columns x0..x1 and rows y0..y1, both ends included, clipped to
// the display. False when the block cannot be allocated.
bool save_display_block(SavedBlock& block, int x0, int y0, int x1, int y1);
// Puts the pixels back and frees the block.
void restore_display_block(SavedBlock& block);

}  // namespace kx
