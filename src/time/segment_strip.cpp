// The segment strip: the two marks with their decrement, number and increment buttons, the
// slider that shows the segment inside the whole flic, "f" "s" "a" and the run count.
#include "time/segment_strip.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "color/menu_colors.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "raster/pixel_ops.h"
#include "raster/scale.h"
#include "raster/screen.h"
#include "time/time_fields.h"
#include "time/time_panel.h"
#include "time/time_range.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// These wrap the same settings fields that mark() and set_mark() use, so a button drawing through
// its variable and a handler writing the field agree.
const Var16 kStartVar{field::segment_start};
const Var16 kEndVar{field::segment_end};
const Var16 kModeVar{field::time_mode};
// Holds a derived value, not a setting: see_run_count refills it just before each drawing.
int16_t shown_count = 1;
const Var16 kCountVar{&shown_count};

// Null means nobody is told; changed() tests it before each call.
void (*segment_changed)() = nullptr;

// Read as signed so that a mark below zero stays below zero: a stored 65535 comes back as -1 and
// clamps to frame 0, not to the last frame.
int mark(Field16 f) {
    return settings.get_signed(f);
}
void set_mark(Field16 f, int value) {
    settings.set(f, uint16_t(value));
}

// Needed this early because the handlers below call it, while its body follows the tree.
void changed();

// ---- The marks --------------------------------------------------------------------------

void step_mark(Field16 f, int by) {
    // Clamping stops a held button at either end of the flic without wrapping. std::clamp needs
    // its upper bound not below 0, so time_frames() must be at least 1. The other mark is not
    // looked at, so start may pass end, which makes a backwards segment.
    set_mark(f, std::clamp(mark(f) + by, 0, time_frames() - 1));
    changed();
}
// repeat_while_held takes a function without arguments, so each pairing of mark and direction has
// its own small function.
void start_down() {
    step_mark(field::segment_start, -1);
}
void start_up() {
    step_mark(field::segment_start, 1);
}
void end_down() {
    step_mark(field::segment_end, -1);
}
void end_up() {
    step_mark(field::segment_end, 1);
}
void feel_start_down(Button*) {
    repeat_while_held(start_down);
}
void feel_start_up(Button*) {
    repeat_while_held(start_up);
}
void feel_end_down(Button*) {
    repeat_while_held(end_down);
}
void feel_end_up(Button*) {
    repeat_while_held(end_up);
}

// A click on a number sets that mark to the frame now shown. Both number buttons share this
// handler; b->data tells which mark is meant, so it must point to a Var16.
void feel_mark_number(Button* b) {
    static_cast<const Var16*>(b->data)->set(int16_t(temp_current_frame()));
    changed();
}

void feel_mode(Button* b) {
    feel_radio(b);
    changed();
}

// The count depends on the marks and the mode, so it is worked out anew here; see_number then
// reads it through kCountVar.
void see_run_count(Button* b) {
    shown_count = int16_t(time_range().count);
    see_number(b);
}

// ---- The slider -------------------------------------------------------------------------

struct SliderGeometry {
    int n, a, inner_left, inner_width;
    int low, span, knob_x, knob_w;
};

// Works out the knob from the button's present place, so it still fits after the panel has moved.
// Clamped copies of the marks are used and the settings stay untouched.
SliderGeometry geometry(const Button* b) {
    SliderGeometry g;
    const int frames = time_frames();
    g.n = b->h - 4;
    g.a = g.n / 2;
    // The a columns left free here hold the tail of a forwards arrow, which starts a columns
    // before knob_x. With x 55, w 149 and h 10: n is 6, a is 3, inner_left 60 and inner_width 142.
    g.inner_left = b->x + g.a + 2;
    g.inner_width = b->w - g.a - 4;
    const int start = std::clamp(mark(field::segment_start), 0, frames - 1);
    const int end = std::clamp(mark(field::segment_end), 0, frames - 1);
    g.low = std::min(start, end);
    // Both end frames count, so equal marks give a span of 1.
    g.span = std::abs(end - start) + 1;
    // In a flic of 71 frames each frame takes 142 / 71 = 2 columns: marks 10 and 14 give low 10,
    // span 5, knob_x 80 and knob_w 11. The extra column keeps the knob visible in a very long
    // flic.
    g.knob_x = g.inner_left + rscale(int16_t(g.inner_width), int16_t(g.low), int16_t(frames));
    g.knob_w = rscale(int16_t(g.inner_width), int16_t(g.span), int16_t(frames)) + 1;
    return g;
}

void see_segment_slider(Button* b) {
    see_boxed(b);
    const SliderGeometry g = geometry(b);
    const bool forwards = mark(field::segment_end) >= mark(field::segment_start);
    const bool bar = g.span == 1;
    for (int row = 0; row <= g.n; ++row) {
        // The shift grows by one a row down to row a, then shrinks: an arrow's point.
        const int shift = bar ? 0 : (row <= g.a ? row : 2 * g.a - row);
        // With a = 3 the shifts run 0 1 2 3 2 1 0. Added, they push the middle row right for a
        // forwards segment; subtracted, they push it left for a backwards one.
        const int x = forwards ? g.knob_x - g.a + shift : g.knob_x - shift;
        fill_rect(display_screen.pixels, x, b->y + 2 + row, g.knob_w, 1, menu_color(0));
    }
}

// Moves both marks by `by` from where they were, keeping their distance within the flic.
void move_both(int start, int end, int by) {
    const int last = time_frames() - 1;
    int lo = std::min(start, end) + by;
    int hi = std::max(start, end) + by;
    // Overshoot is given to both ends, which keeps the distance. Marks 3 and 7 moved by -5 give -2
    // and 2, then 0 and 4.
    if (lo < 0) {
        hi -= lo;
        lo = 0;
    }
    if (hi > last) {
        lo -= hi - last;
        hi = last;
    }
    // One shift for both marks keeps their order, so a backwards segment stays backwards.
    const int shift = lo - std::min(start, end);
    set_mark(field::segment_start, start + shift);
    set_mark(field::segment_end, end + shift);
    clamp_marks();
}

// Polls first, so after a true result input_state() holds the fresh pointer position that the drag
// loops read.
bool held(uint16_t button) {
    poll_input();
    return (input_state().buttons & button) != 0;
}

void feel_segment_slider(Button* b) {
    const SliderGeometry g = geometry(b);
    const int start = mark(field::segment_start);
    const int end = mark(field::segment_end);
    const int press_x = input_state().screen_x;
    // A press beside the knob pages by one whole span: marks 10 and 14 become 5 and 9 on the left
    // side, 15 and 19 on the right.
    if (press_x < g.knob_x) {
        move_both(start, end, -g.span);
    } else if (press_x > g.knob_x + g.knob_w) {
        move_both(start, end, g.span);
    } else {
        while (held(kButtonLeft)) {
            // Measured from the press and applied to the marks as they were then, so rounding does
            // not add up and the knob returns when the pointer does.
            const int moved = rscale(int16_t(input_state().screen_x - press_x),
                                     int16_t(time_frames()), int16_t(g.inner_width));
            move_both(start, end, moved);
            changed();
        }
    }
    changed();
}

// A right press drags the mark nearer to the pointer.
void right_feel_segment_slider(Button* b) {
    const SliderGeometry g = geometry(b);
    const int frames = time_frames();
    auto place = [&](Field16 f) {
        return rscale(int16_t(mark(f)), int16_t(g.inner_width), int16_t(frames)) + g.inner_left;
    };
    const int x = input_state().screen_x;
    // Chosen once, before the drag, so the same mark stays in hand even when it crosses the other.
    // At equal distance the start mark is taken.
    const Field16 dragged =
        std::abs(x - place(field::segment_start)) <= std::abs(x - place(field::segment_end))
            ? field::segment_start
            : field::segment_end;
    // The body runs before the button is tested, so even a short click places the mark. The
    // pointer may be outside the slider, hence clamp_marks before anything is redrawn.
    do {
        set_mark(dragged, rscale(int16_t(input_state().screen_x - g.inner_left), int16_t(frames),
                                 int16_t(g.inner_width)));
        clamp_marks();
        changed();
    } while (held(kButtonRight));
}

// ---- The tree ---------------------------------------------------------------------------

constexpr int16_t kRowY = 149;

Button start_dec{
    .x = 4, .y = kRowY, .w = 10, .h = 8, .label = "<", .see = see_button, .feel = feel_start_down};
Button start_number{.x = 16,
                    .y = kRowY,
                    .w = 24,
                    .h = 8,
                    .data = (void*)&kStartVar,
                    .see = see_number_plus_one,
                    .feel = feel_mark_number};
Button start_inc{
    .x = 42, .y = kRowY, .w = 10, .h = 8, .label = ">", .see = see_button, .feel = feel_start_up};
Button slider{.x = 55,
              .y = kRowY - 1,
              .w = 149,
              .h = 10,
              .see = see_segment_slider,
              .feel = feel_segment_slider,
              .right_feel = right_feel_segment_slider};
Button end_dec{
    .x = 207, .y = kRowY, .w = 10, .h = 8, .label = "<", .see = see_button, .feel = feel_end_down};
Button end_number{.x = 219,
                  .y = kRowY,
                  .w = 24,
                  .h = 8,
                  .data = (void*)&kEndVar,
                  .see = see_number_plus_one,
                  .feel = feel_mark_number};
Button end_inc{
    .x = 245, .y = kRowY, .w = 10, .h = 8, .label = ">", .see = see_button, .feel = feel_end_up};
Button mode_f{.x = 258,
              .y = kRowY,
              .w = 9,
              .h = 8,
              .label = "f",
              .see = see_button,
              .feel = feel_mode,
              .group = &kModeVar,
              .identity = 0};
Button mode_s{.x = 269,
              .y = kRowY,
              .w = 9,
              .h = 8,
              .label = "s",
              .see = see_button,
              .feel = feel_mode,
              .group = &kModeVar,
              .identity = 1};
Button mode_a{.x = 280,
              .y = kRowY,
              .w = 9,
              .h = 8,
              .label = "a",
              .see = see_button,
              .feel = feel_mode,
              .group = &kModeVar,
              .identity = 2};
Button run_count{
    .x = 292, .y = kRowY, .w = 24, .h = 8, .data = (void*)&kCountVar, .see = see_run_count};

// Links the row on the first call only and returns its first button, from which the others are
// reached through next.
Button* strip() {
    static bool built = false;
    if (!built) {
        built = true;
        Button* previous = &start_dec;
        for (Button* b : {&start_number, &start_inc, &slider, &end_dec, &end_number, &end_inc,
                          &mode_f, &mode_s, &mode_a, &run_count}) {
            previous->next = b;
            previous = b;
        }
    }
    return &start_dec;
}

// Searches siblings and, through recursion, their children; an empty list gives false.
bool in_tree(const Button* b, const Button* target) {
    for (; b; b = b->next)
        if (b == target || in_tree(b->children, target)) return true;
    return false;
}

// Runs after the new value is stored: the strip is redrawn first, then the hook is told.
void changed() {
    redraw_segment_strip();
    if (segment_changed) segment_changed();
}

}  // namespace

Button* time_segment_strip() {
    return strip();
}

void redraw_segment_strip() {
    Button* root = current_panel();
    // The strip can be asked to redraw while another panel is up, so it draws only if its first
    // button hangs somewhere under the current one. The arrow buttons are left out below, as their
    // looks don't depend on the marks or the mode.
    if (!root || !in_tree(root->children, strip())) return;  // not shown
    for (Button* b : {&start_number, &slider, &end_number, &mode_f, &mode_s, &mode_a, &run_count})
        redraw(b);
}

// Replaces the earlier hook; null turns the notice off.
void set_segment_changed_hook(void (*hook)()) {
    segment_changed = hook;
}

}  // namespace kx
