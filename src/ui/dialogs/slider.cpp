#include "ui/dialogs/slider.h"

#include <algorithm>
#include <cstdint>

#include "color/menu_colors.h"
#include "input/input.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/dialogs/arrows.h"
#include "ui/text/menu_font.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

constexpr int kArrowSpan = 10;   // an arrow covers 11 columns
constexpr int kTrackStart = 13;  // the knob's leftmost place, from the button's left edge

SliderData& data_of(const Button* b) {
    return *static_cast<SliderData*>(b->data);
}
// Takes kTrackStart columns off each end, so the two constants must change together.
int track_length(const Button* b) {
    return b->w - 26;
}

// Values from min to max; a slider whose max lies below its min counts as one value.
int value_count(const SliderData& d) {
    return std::max(d.max - d.min + 1, 1);
}

// The value as it is drawn: its text on a plate of knob colour.
struct ValuePlate {
    int x, y, w, h;
    int text_x, text_y;  // where draw_menu_font is given the text
};

constexpr int kGlyphRows = 5;  // the digits and the minus sign use their cells' first five rows

// Deliberate: the value is drawn on the knob widened and heightened, within the slider's inside,
// where its text needs a pixel of knob colour all round; on a knob just as wide as its text the
// digits would merge with the slider's face around it. The knob's place is as computed.
ValuePlate value_plate(const Button* b, const SliderKnob& k) {
    const int text_w = menu_text_width(k.text);
    const int inside_top = b->y + 1, inside_bottom = b->y + b->h - 1;
    const int text_x = k.x + (k.w - text_w + 1) / 2;
    const int glyph_top = inside_top + (b->h - kGlyphRows) / 2;
    const int x0 = std::min(k.x, text_x - 1);
    const int x1 = std::max(k.x + k.w - 1, text_x + text_w);
    const int y0 = std::max(inside_top, std::min(k.y, glyph_top - 1));
    const int y1 = std::min(inside_bottom, std::max(k.y + k.h - 1, glyph_top + kGlyphRows));
    // draw_menu_font puts a text's cells one row below the row it is given.
    return ValuePlate{x0, y0, x1 - x0 + 1, y1 - y0 + 1, text_x, glyph_top - 1};
}

void fill_plate(const ValuePlate& p, uint8_t colour) {
    fill_rect(display_screen.pixels, p.x, p.y, p.w, p.h, colour);
}

void draw_knob(const Button* b) {
    const SliderKnob k = slider_knob(b);
    const ValuePlate p = value_plate(b, k);
    fill_plate(p, menu_color(0));
    draw_menu_font(display_screen.pixels, p.text_x, p.text_y, k.text, menu_color(2), -1);
}

void erase_knob(const Button* b) {
    const SliderKnob k = slider_knob(b);
    fill_plate(value_plate(b, k), menu_color(2));
}

void draw_arrows(const Button* b, uint8_t colour) {
    draw_arrow(kArrowLeft, b->x, b->y, kArrowSpan, b->h, colour);
    draw_arrow(kArrowRight, b->x + b->w - kArrowSpan, b->y, kArrowSpan, b->h, colour);
}

void outline(int x0, int y0, int x1, int y1) {
    rect_outline(menu_color(1), x0, y0, x1 + 1, y1 + 1);
}

// Stores a new value and shows it.
void change_value(const Button* b, int16_t value) {
    SliderData& d = data_of(b);
    // The old knob has to go before the value is set, since its rectangle is computed from the
    // value still stored.
    erase_knob(b);
    d.value.set(value);
    if (d.on_change) d.on_change();
    draw_knob(b);
}

// The slider an arrow steps while its button is held.
const Button* stepping = nullptr;

void step_down() {
    const SliderData& d = data_of(stepping);
    const int16_t v = d.value.get();
    if (v > d.min) change_value(stepping, int16_t(v - 1));
}
void step_up() {
    const SliderData& d = data_of(stepping);
    const int16_t v = d.value.get();
    if (v < d.max) change_value(stepping, int16_t(v + 1));
}

// The step functions take no argument, so they find their slider through `stepping`; the former
// pointer is put back afterwards in case one hold runs inside another.
void hold_arrow(const Button* b, const Icon& icon, int arrow_x, void (*step)()) {
    draw_arrow(icon, arrow_x, b->y, kArrowSpan, b->h, menu_color(4));
    const Button* outer = stepping;
    stepping = b;
    repeat_while_held(step);
    stepping = outer;
    draw_arrow(icon, arrow_x, b->y, kArrowSpan, b->h, menu_color(0));
}

// Divides the track evenly among the values: with a track of 100 and values 0 to 3, p = 60 gives
// 60 * 4 / 100 = 2. A track of zero or less never reaches the division, as one of the two returns
// catches it.
int16_t value_at_pointer(const Button* b) {
    const SliderData& d = data_of(b);
    const int track = track_length(b);
    const int p = input_state().screen_x - b->x - kTrackStart;
    if (p < 0) return d.min;
    if (p >= track) return d.max;
    return int16_t(d.min + p * value_count(d) / track);
}

void drag_knob(const Button* b) {
    const InputState& in = input_state();
    while (in.buttons & kButtonLeft) {
        const int16_t v = value_at_pointer(b);
        // An unmoved value is skipped, so on_change runs only for real changes. The first pass
        // comes before wait_input, so the press itself already moves the knob.
        if (v != data_of(b).value.get()) change_value(b, v);
        wait_input();
    }
}

}  // namespace

SliderKnob slider_knob(const Button* b) {
    const SliderData& d = data_of(b);
    const int value = d.value.get();
    const int track = track_length(b);
    // Deliberate: a max below the min counts as a one-value slider rather than dividing by
    // zero or a negative count.
    const int n = value_count(d);
    // Only the knob's place is clamped; the text below still shows the value as it is stored, plus
    // the offset.
    const int r = std::clamp(value, int(d.min), std::max(int(d.min), int(d.max))) - d.min;
    SliderKnob k;
    k.text = std::to_string(value + d.offset);
    k.w = std::max(track * (r + 1) / n - track * r / n, menu_text_width(k.text));
    // Spreads the room left beside the knob over n - 1 steps, so a knob widened to hold its text
    // still ends flush with the track: track 100, width 18 and the last of 200 values give 82 *
    // 199 / 199 = 82.
    k.x = b->x + kTrackStart + (n > 1 ? (track - k.w) * r / (n - 1) : 0);
    k.y = b->y + 2;
    k.h = b->h - 4;
    return k;
}

void see_slider(Button* b) {
    fill_rect(display_screen.pixels, b->x + 1, b->y + 1, b->w - 1, b->h - 1, menu_color(2));
    outline(b->x, b->y, b->x + b->w, b->y + b->h);
    outline(b->x, b->y, b->x + kArrowSpan, b->y + b->h);
    outline(b->x + b->w - kArrowSpan, b->y, b->x + b->w, b->y + b->h);
    draw_arrows(b, menu_color(0));
    draw_knob(b);
}

void see_slider_plain(Button* b) {
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(2));
    outline(b->x + kArrowSpan + 1, b->y, b->x + b->w - kArrowSpan, b->y + b->h);
    draw_arrows(b, menu_color(0));
    draw_knob(b);
}

void feel_slider(Button* b) {
    const int column = input_state().screen_x - b->x;
    if (column <= kArrowSpan) {
        hold_arrow(b, kArrowLeft, b->x, step_down);
    } else if (column >= b->w - kArrowSpan - 1) {
        hold_arrow(b, kArrowRight, b->x + b->w - kArrowSpan, step_up);
    } else {
        drag_knob(b);
    }
}

}  // namespace kx
