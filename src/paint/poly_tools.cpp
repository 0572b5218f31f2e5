// POLY and SPLINE, placed point by point, and SHAPE, a freehand boundary.
#include "base/settings.h"
#include "input/input.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "paint/tools.h"
#include "paint/tools_internal.h"
#include "raster/steppers.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

// The most points a ring's signed 16-bit count holds.

// Fixes points at left presses, a last one following the pointer, until a right press.
// Returns after finishing or abandoning one polygon.
void place_points() {
    InputState& in = input_state();
    Poly& poly = current_poly();
    poly_free(poly);
    poly.closed = settings.get(field::closed) ? 1 : 0;
    save_undo();
    PolyPoint* following = poly_add_point();
    if (following) following = poly_insert_after(poly, following, in.x, in.y);
    while (following) {
        preview_poly(poly);
        wait_input();
        erase_preview(poly);
        following->x = in.x;
        following->y = in.y;
        if (fresh_press(kButtonRight)) {
            poly_drop_last(poly);
            break;
        }
        if (fresh_press(kButtonLeft)) {
            // Out of memory ends the polygon with the points fixed so far. Deliberate: so does
            // the most points a ring's count can hold.
            following = poly.count < kMaxPolyPoints ? poly_insert_after(poly, following, in.x, in.y)
                                                    : nullptr;
        }
    }
    if (poly.count > 0) finish_poly(shape_filled());
}

void polygon_tool() {
    if (shape_filled()) input_state().brush_image = nullptr;
    while (tool_wait_click()) place_points();
}

}  // namespace

void poly_tool() {
    polygon_tool();
}

void spline_tool() {
    const bool was = spline_mode();
    set_spline_mode(true);
    polygon_tool();
    set_spline_mode(was);
}

void shape_tool() {
    InputState& in = input_state();
    if (shape_filled()) in.brush_image = nullptr;
    while (tool_wait_click()) {
        Poly& poly = current_poly();
        poly_free(poly);
        poly.closed = 1;
        const uint16_t closed_setting = settings.get(field::closed);
        settings.set(field::closed, 1);
        save_undo();
        PolyPoint* last = poly_add_point();
        while (last && left_button_held()) {
            wait_input();
            if (in.x == last->x && in.y == last->y) continue;
            // Deliberate: a boundary stops growing at the most points a ring can count.
            if (poly.count >= kMaxPolyPoints) continue;
            line_points(last->x, last->y, in.x, in.y, plain_plot);
            PolyPoint* next = poly_insert_after(poly, last, in.x, in.y);
            if (!next) break;
            last = next;
        }
        restore_undo();
        if (poly.count > 0) finish_poly(shape_filled());
        settings.set(field::closed, closed_setting);
    }
}

}  // namespace kx
