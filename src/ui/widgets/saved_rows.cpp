/*
 * Copies whole rows between the display screen and a plain block in which row r stands for display
 * row top + r. Saving allocates the block and fills it through the same read that can refresh it
 * later, and restoring skips the rows that reading filled with zeros.
 */
#include "ui/widgets/saved_rows.h"

#include <cstddef>
#include <cstring>

#include "base/memory.h"
#include "platform/platform.h"
#include "raster/screen.h"

namespace kx {
namespace {

bool row_on_display(int y) {
    return y >= 0 && y < kDisplayHeight;
}

uint8_t* display_row(int y) {
    return display_screen.pixels + size_t(y) * kDisplayWidth;
}

}  // namespace

uint8_t* save_display_rows(int top, int rows) {
    // A negative count would become a huge size in the unsigned cast below.
    if (rows <= 0) return nullptr;
    auto* block = static_cast<uint8_t*>(mem_alloc(uint32_t(rows) * kDisplayWidth));
    if (block) read_display_rows(block, top, rows);
    return block;
}

void read_display_rows(uint8_t* block, int top, int rows) {
    for (int r = 0; r < rows; ++r) {
        uint8_t* dst = block + size_t(r) * kDisplayWidth;
        if (row_on_display(top + r)) {
            std::memcpy(dst, display_row(top + r), kDisplayWidth);
        } else {
            std::memset(dst, 0, kDisplayWidth);
        }
    }
}

void restore_display_rows(const uint8_t* block, int top, int rows) {
    for (int r = 0; r < rows; ++r) {
        if (!row_on_display(top + r)) continue;
        std::memcpy(display_row(top + r), block + size_t(r) * kDisplayWidth, kDisplayWidth);
    }
}

}  // namespace kx
