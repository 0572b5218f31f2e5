#include "color/menu/pick_color.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "base/settings.h"
#include "color/palette_math.h"
#include "input/input.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

constexpr size_t kStatusBytes = size_t(kBarHeight) * kDisplayWidth;

PickSurface surface;

int colour_under_pointer() {
    if (surface.colour_at_pointer) {
        const int colour = surface.colour_at_pointer();
        if (colour >= 0) return colour;
    }
    const InputState& in = input_state();
    return display_screen.pixels[in.screen_y * kDisplayWidth + in.screen_x];
}

void show_as_current(int colour) {
    settings.set(field::ccolor, uint16_t(colour));
    if (surface.show_current_colour) surface.show_current_colour();
}

std::string number_status(int colour) {
    const RgbTriple c = rgb_at(*render_screen->cmap, colour);
    char text[64];
    std::snprintf(text, sizeof text, "color %d rgb %d %d %d", colour, c[0], c[1], c[2]);
    return text;
}

std::string label_status(const std::string& label, int colour) {
    const RgbTriple c = rgb_at(*render_screen->cmap, colour);
    char text[96];
    std::snprintf(text, sizeof text, " %s (%d %d %d)      ", label.c_str(), c[0], c[1], c[2]);
    return text;
}

}  // namespace

void set_pick_surface(const PickSurface& s) {
    surface = s;
}
PickSurface pick_surface() {
    return surface;
}

int pick_color_with(PickStatus status) {
    // The panel is picked from, so it is on the display while the pointer looks for a colour,
    // even when the command that asks was started with the menus taken off.
    show_menus();
    const int remembered = settings.get(field::ccolor);
    // The status line is drawn over the top rows; what was there goes back at the end.
    std::array<uint8_t, kStatusBytes> top;
    std::memcpy(top.data(), display_screen.pixels, kStatusBytes);
    const InputState& in = input_state();
    int picked = -1;
    int shown = remembered;
    for (;;) {
        wait_input();
        const int colour = colour_under_pointer();
        if (colour != shown) {
            show_as_current(colour);
            shown = colour;
        }
        status_line(status(colour));
        if (fresh_press(kButtonLeft)) {
            picked = colour;
            break;
        }
        if (fresh_press(kButtonRight) || in.key_hit) break;
    }
    std::memcpy(display_screen.pixels, top.data(), kStatusBytes);
    if (shown != remembered) show_as_current(remembered);
    hide_menus();
    return picked;
}

int pick_color() {
    return pick_color_with(number_status);
}

int pick_color(const std::string& label) {
    return pick_color_with([&label](int colour) { return label_status(label, colour); });
}

}  // namespace kx
