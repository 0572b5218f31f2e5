// BOX, CIRCLE and LINE: a rubber band places the shape, then it is drawn in one operation.
#include <utility>

#include "base/program_state.h"
#include "base/settings.h"
#include "input/input.h"
#include "paint/brush.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/tools.h"
#include "paint/tools_internal.h"
#include "raster/steppers.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

bool two_color() {
    return settings.get(field::two_color) != 0;
}

// Shapes that are filled show no brush on the cursor, since the brush is not used.
void brush_cursor_unless_filled() {
    if (shape_filled()) input_state().brush_image = nullptr;
}

// The four sides run head to tail and end at the starting corner, so neighbouring sides share
// their corner points. Gradients span the whole screen here, unlike the filled box, whose gradient
// spans its own rectangle.
void box_outline(int x0, int y0, int x1, int y1) {
    grad_bounds_screen();
    if (!ink_begin()) return;
    brush_line(x0, y0, x1, y0);
    brush_line(x1, y0, x1, y1);
    brush_line(x1, y1, x0, y1);
    brush_line(x0, y1, x0, y0);
    ink_end();
}

void circle_outline(int cx, int cy, int r) {
    // The brush paints beyond the circle line, so the bounds grow by half its width: brush size 4
    // adds (4 + 1) / 2 = 2, and radius 10 gives bounds of radius 12.
    grad_bounds_circle(cx, cy, r + (brush_size() + 1) / 2);
    if (!ink_begin()) return;
    circle_points(cx, cy, r, brush_dot);
    ink_end();
}

}  // namespace

void cycle_step() {
    if (settings.get(field::cycle_draw)) next_cycle_color();
}

void box_tool() {
    // Once per call is enough, because the main loop sets the brush image before it calls a
    // handler.
    brush_cursor_unless_filled();
    while (tool_wait_click()) {
        save_undo();
        // A cancelled band skips the colour step below, so only a placed box advances the cycle.
        if (!rubber_box(plain_plot)) continue;
        RubberCorners c = rubber_corners();
        // The fill loop counts upwards and needs ordered corners: a drag from (50, 40) to (10, 30)
        // becomes x 10..50, y 30..40.
        if (c.x0 > c.x1) std::swap(c.x0, c.x1);
        if (c.y0 > c.y1) std::swap(c.y0, c.y1);
        cycle_step();
        if (shape_filled()) {
            if (!ink_begin()) continue;
            grad_bounds(c.x0, c.y0, c.x1, c.y1);
            for (int y = c.y0; y <= c.y1; ++y) ink_span(y, c.x0, c.x1);
            ink_end();
            // The outline comes after ink_end because box_outline opens its own ink pass, and it
            // lands on top of the fill.
            if (two_color()) with_outline_color([&] { box_outline(c.x0, c.y0, c.x1, c.y1); });
        } else {
            box_outline(c.x0, c.y0, c.x1, c.y1);
        }
        note_picture_changed();
    }
}

void circle_tool() {
    brush_cursor_unless_filled();
    while (tool_wait_click()) {
        save_undo();
        if (!rubber_circle_center()) continue;
        const RubberCorners& c = rubber_corners();
        int cx = c.x0, cy = c.y0;
        // The first corner is the centre and the second a point on the rim.
        int r = distance(c.x0, c.y0, c.x1, c.y1);
        cycle_step();
        if (shape_filled()) {
            if (!ink_begin()) continue;
            grad_bounds_circle(cx, cy, r);
            circle_spans(cx, cy, r, ink_span);
            ink_end();
            if (two_color()) with_outline_color([&] { circle_outline(cx, cy, r); });
        } else {
            circle_outline(cx, cy, r);
        }
        note_picture_changed();
    }
}

void line_tool() {
    while (tool_wait_click()) {
        save_undo();
        if (!rubber_line()) continue;
        const RubberCorners& c = rubber_corners();
        cycle_step();
        grad_bounds_screen();
        if (!ink_begin()) continue;
        brush_segment(c.x0, c.y0, c.x1, c.y1);
        ink_end();
        note_picture_changed();
    }
}

}  // namespace kx
