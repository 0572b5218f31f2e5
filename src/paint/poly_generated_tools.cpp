// RPOLY, STAR and PETAL around a centre, OVAL on a minor axis, and SPIRAL: each rebuilds its
// shape from the pointer at every change until a left press draws it or a right press drops it.
#include <cstdio>

#include "base/settings.h"
#include "input/input.h"
#include "paint/paint_fields.h"
#include "paint/poly_fields.h"
#include "paint/polygon.h"
#include "paint/tools.h"
#include "paint/tools_internal.h"
#include "raster/geometry.h"
#include "raster/trig.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

// -a, a being the direction from the centre to the pointer.
int against_pointer(int cx, int cy) {
    const InputState& in = input_state();
    return -table_direction(in.x - cx, in.y - cy);
}

int pointer_distance(int cx, int cy) {
    const InputState& in = input_state();
    return int(distance(cx, cy, in.x, in.y));
}

// Preview, wait, erase, rebuild, until a fresh press; true for a left one.
template <typename Build>
bool follow_pointer(Build build) {
    build();
    for (;;) {
        preview_poly(current_poly());
        wait_input();
        erase_preview(current_poly());
        build();
        if (fresh_press(kButtonLeft)) return true;
        if (fresh_press(kButtonRight)) return false;
    }
}

void draw_or_drop(bool draw, bool filled_shape) {
    if (draw && current_poly().count > 0)
        finish_poly(filled_shape);
    else
        poly_free(current_poly());
}

void around_centre(ShapeKind kind) {
    InputState& in = input_state();
    if (shape_filled()) in.brush_image = nullptr;
    while (tool_wait_click()) {
        save_undo();
        const int cx = in.x, cy = in.y;
        const uint16_t closed_setting = settings.get(field::closed);
        settings.set(field::closed, 1);
        const bool draw = follow_pointer([&] {
            make_shape(cx, cy, pointer_distance(cx, cy), against_pointer(cx, cy),
                       settings.get_signed(field::shape_points), kind,
                       settings.get_signed(field::inner_ratio));
        });
        draw_or_drop(draw, shape_filled());
        settings.set(field::closed, closed_setting);
    }
}

// The smallest power of two that is at least 8 and greater than (b + e) / 2.
int oval_points(int b, int e) {
    int n = 8;
    while (n <= (b + e) / 2) n *= 2;
    return n;
}

void draw_points(const Poly& poly, PlotFn plot) {
    const PolyPoint* p = poly.points;
    for (int i = 0; i < poly.count; ++i, p = p->next) plot(p->x, p->y);
}

std::string degrees_text(int32_t turn) {
    char text[32];
    std::snprintf(text, sizeof text, " %6ld degrees", long(int64_t(turn) * 360 / 1024));
    return text;
}

// Brings an angle difference into -512..512.
int wrapped_change(int change) {
    if (change > 512) change -= 1024;
    if (change < -512) change += 1024;
    return change;
}

}  // namespace

void rpoly_tool() {
    around_centre(ShapeKind::rpoly);
}
void star_tool() {
    around_centre(ShapeKind::star);
}
void petal_tool() {
    around_centre(ShapeKind::petal);
}

void oval_tool() {
    while (tool_wait_click()) {
        save_undo();
        if (!rubber_circle_diameter()) continue;
        const RubberCorners& c = rubber_corners();
        const int cx = (c.x0 + c.x1) / 2, cy = (c.y0 + c.y1) / 2;
        const int e = int(distance(c.x0, c.y0, c.x1, c.y1) / 2);
        const bool draw = follow_pointer([&] {
            const int b = pointer_distance(cx, cy);
            make_shape(cx, cy, b, against_pointer(cx, cy), oval_points(b, e), ShapeKind::oval, e);
        });
        draw_or_drop(draw, shape_filled());
    }
}

void spiral_tool() {
    while (tool_wait_click()) {
        save_undo();
        if (!rubber_line()) continue;
        const RubberCorners& c = rubber_corners();
        const int cx = c.x0, cy = c.y0;
        const int line = -table_direction(c.x1 - c.x0, c.y1 - c.y0);
        const int start = line + 256;
        int32_t turn = 0;
        int last = line;
        bool draw = false;
        for (;;) {
            const int d = against_pointer(cx, cy);
            turn += wrapped_change(d - last);
            last = d;
            show_status(degrees_text(turn));
            make_spiral(cx, cy, pointer_distance(cx, cy), start, turn);
            draw_points(current_poly(), plain_plot);
            wait_input();
            draw_points(current_poly(), erase_plot);
            if (fresh_press(kButtonLeft)) {
                draw = true;
                break;
            }
            if (fresh_press(kButtonRight)) break;
        }
        restore_top();
        draw_or_drop(draw, false);
    }
}

}  // namespace kx
