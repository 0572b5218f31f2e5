// Stand-in for the palette screen's pick_color: with no colour grid to point at yet, the colour
// picked is the display's pixel under the pointer: the picture, or the colours of the control
// panel's swatches and cluster strip.
#include "color/menu/pick_color_standin.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "color/palette_math.h"
#include "input/input.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

constexpr size_t kStatusBytes = size_t(kBarHeight) * kDisplayWidth;

}  // namespace

int pick_color_with(PickStatus status) {
    // The status line is drawn over the top rows; what was there goes back at the end.
    std::array<uint8_t, kStatusBytes> top;
    std::memcpy(top.data(), display_screen.pixels, kStatusBytes);
    const InputState& in = input_state();
    int picked = -1;
    for (;;) {
        wait_input();
        const int colour = display_screen.pixels[in.screen_y * kDisplayWidth + in.screen_x];
        status_line(status(colour));
        if (fresh_press(kButtonLeft)) {
            picked = colour;
            break;
        }
        if (fresh_press(kButtonRight) || in.key_hit) break;
    }
    std::memcpy(display_screen.pixels, top.data(), kStatusBytes);
    return picked;
}

int pick_color() {
    return pick_color_with([](int colour) {
        const RgbTriple c = rgb_at(*render_screen->cmap, colour);
        char text[64];
        std::snprintf(text, sizeof text, "color %d rgb %d %d %d", colour, c[0], c[1], c[2]);
        return std::string(text);
    });
}

int pick_color(const std::string& label) {
    return pick_color_with([&label](int colour) {
        const RgbTriple c = rgb_at(*render_screen->cmap, colour);
        char text[64];
        std::snprintf(text, sizeof text, " %s (%d %d %d)      ", label.c_str(), c[0], c[1], c[2]);
        return std::string(text);
    });
}

}  // namespace kx
