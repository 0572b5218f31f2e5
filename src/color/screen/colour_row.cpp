#include "color/screen/colour_row.h"

#include <array>

#include "base/settings.h"
#include "color/menu/pick_color.h"
#include "color/menu_colors.h"
#include "color/screen/colour_display.h"
#include "paint/paint_fields.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"

namespace kx {
namespace {

inline constexpr size_t kSwatchOffset = 18;

Field8 swatch_field(const Button* b) {
    return Field8{kSwatchOffset + size_t(b->identity)};
}

void frame_swatch(const Button* b, uint8_t colour) {
    rect_outline(colour, b->x, b->y, b->x + b->w + 1, b->y + b->h + 1);
}

// The swatch's colour inside a frame: menu colour 4 around the current colour, menu colour 1
// around swatch 0, the swatch's own colour otherwise.
void see_swatch(Button* b) {
    uint8_t colour = settings.get(swatch_field(b));
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, colour);
    if (colour == settings.get(field::ccolor)) {
        frame_swatch(b, menu_color(4));
    } else if (b->identity == 0) {
        frame_swatch(b, menu_color(1));
    }
}

// The swatch's colour becomes current.
void feel_swatch(Button* b) {
    // Deliberate: the swatch's own colour is taken rather than the display pixel under the
    // pointer, which on the swatch's frame is a menu colour.
    settings.set(field::ccolor, settings.get(swatch_field(b)));
    settings.set(field::cycle_draw, 0);
    refresh_colour_display();
}

// A colour picked with the pointer goes into the swatch.
void right_feel_swatch(Button* b) {
    frame_swatch(b, menu_color(4));
    int colour = pick_color();
    if (colour >= 0) settings.set(swatch_field(b), uint8_t(colour));
    refresh_colour_display();
}

// Swatch 0 stands apart; the other seven follow it side by side, each 10 by 9 pixels.
Button make_swatch(int i) {
    int x = i == 0 ? 0 : 15 + 10 * (i - 1);
    return Button{.x = int16_t(x),
                  .w = 9,
                  .h = 8,
                  .see = see_swatch,
                  .feel = feel_swatch,
                  .identity = int16_t(i),
                  .right_feel = right_feel_swatch};
}

std::array<Button, kSwatches> make_swatches() {
    std::array<Button, kSwatches> swatches{};
    for (int i = 0; i < kSwatches; ++i) swatches[size_t(i)] = make_swatch(i);
    return swatches;
}

std::array<Button, kSwatches> swatches = make_swatches();

}  // namespace

Button* colour_swatches() {
    for (int i = 0; i + 1 < kSwatches; ++i) swatches[size_t(i)].next = &swatches[size_t(i + 1)];
    return &swatches[0];
}

}  // namespace kx
