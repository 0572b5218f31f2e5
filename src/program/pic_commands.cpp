#include "program/pic_commands.h"

#include "base/settings.h"
#include "input/input.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/tools.h"
#include "raster/screen.h"
#include "time/time_op.h"

namespace kx {
namespace {

// A cleared picture shows the key colour, the background every cel and ink leaves.
void clear_op(int16_t, int16_t, int16_t) {
    clear_screen(render_screen, settings.get(field::key_color));
}

void apply_ink_op(int16_t, int16_t, int16_t) {
    if (!ink_begin()) return;
    grad_bounds_screen();
    for (int y = 0; y < 200; ++y) ink_span(y, 0, 319);
    ink_end();
}

// The colours chosen on the picture, painted again on every frame of the run.
SeparateChoice separation;

void separate_op(int16_t, int16_t, int16_t) { separate_apply(separation); }

}  // namespace

void pic_clear() { time_apply(clear_op); }
void pic_apply_ink() { time_apply(apply_ink_op); }

void pic_separate() {
    // The click that chose the menu item is over; the next one on the picture starts.
    wait_click();
    if (!fresh_press(kButtonLeft) || input_state().key_hit) return;
    if (separate_choose(&separation)) time_apply(separate_op);
}

}  // namespace kx
