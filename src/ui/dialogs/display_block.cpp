/*
 * Copies a clipped rectangle of the display into an allocated block and later back again, row by
 * row, because display rows lie kDisplayWidth apart and block rows only w apart. A successful save
 * needs one restore, which also frees the memory.
 */
#include "ui/dialogs/display_block.h"

#include <algorithm>
#include <cstring>

#include "base/memory.h"
#include "platform/platform.h"
#include "raster/screen.h"

namespace kx {

bool save_display_block(SavedBlock& block, int x0, int y0, int x1, int y1) {
    const int left = std::max(x0, 0), top = std::max(y0, 0);
    const int right = std::min(x1, kDisplayWidth - 1), bottom = std::min(y1, kDisplayHeight - 1);
    block = SavedBlock{nullptr, left, top, std::max(right - left + 1, 0),
                       std::max(bottom - top + 1, 0)};
    // A rectangle wholly off the display has no pixels; asking for at least one byte keeps that
    // case apart from a failed allocation.
    block.pixels = static_cast<uint8_t*>(mem_alloc(uint32_t(std::max(block.w * block.h, 1))));
    if (!block.pixels) return false;
    for (int row = 0; row < block.h; ++row) {
        std::memcpy(block.pixels + row * block.w,
                    display_screen.pixels + (block.y + row) * kDisplayWidth + block.x,
                    size_t(block.w));
    }
    return true;
}

void restore_display_block(SavedBlock& block) {
    // Without pixels, after a failed save or an earlier restore, there is nothing to put back.
    if (!block.pixels) return;
    for (int row = 0; row < block.h; ++row) {
        std::memcpy(display_screen.pixels + (block.y + row) * kDisplayWidth + block.x,
                    block.pixels + row * block.w, size_t(block.w));
    }
    mem_free(block.pixels);
    block.pixels = nullptr;
}

}  // namespace kx
