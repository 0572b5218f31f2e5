/*
 * Keeps four small one-bit arrow pictures and draws one of them, centred, onto the display in a
 * single colour.
 */
#include "ui/dialogs/arrows.h"

#include <array>

#include "platform/platform.h"
#include "raster/blit.h"
#include "raster/screen.h"

namespace kx {
namespace {

// clang-format off
constexpr std::array<uint8_t, 7> kLeftBits{0x10, 0x30, 0x70, 0xF0, 0x70, 0x30, 0x10};
constexpr std::array<uint8_t, 7> kRightBits{0x80, 0xC0, 0xE0, 0xF0, 0xE0, 0xC0, 0x80};
constexpr std::array<uint8_t, 4> kUpBits{0x10, 0x38, 0x7C, 0xFE};
constexpr std::array<uint8_t, 4> kDownBits{0xFE, 0x7C, 0x38, 0x10};
// clang-format on

}  // namespace

const Icon kArrowLeft{kLeftBits.data(), 4, 7, 2, 3};
const Icon kArrowRight{kRightBits.data(), 4, 7, 2, 3};
const Icon kArrowUp{kUpBits.data(), 7, 4, 3, 2};
const Icon kArrowDown{kDownBits.data(), 7, 4, 3, 2};

void draw_arrow(const Icon& icon, int x, int y, int w, int h, uint8_t colour) {
    // An area of width w covers w + 1 columns, hence the + 1. With w = 10 and a 4-wide icon, 7
    // columns are spare and the icon starts at x + 3, the odd column falling on its right.
    const int left = x + (w + 1 - icon.width) / 2;
    const int top = y + (h + 1 - icon.height) / 2;
    blit_bits(icon.width, icon.height, 0, 0, icon.bits, (icon.width + 7) / 8, left, top,
              display_screen.pixels, kDisplayWidth, colour);
}

}  // namespace kx
