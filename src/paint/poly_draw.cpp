// Drawing a polygon through the ink engine, and the plain outline that previews a polygon while
// the user shapes it.
#include <algorithm>

#include "base/program_state.h"
#include "base/settings.h"
#include "paint/brush.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "paint/tools_internal.h"
#include "raster/fills.h"
#include "raster/steppers.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

bool spline_mode_on = false;
// The outline width the gradient bounds allow for: the brush of the last outlined polygon,
// kept for filled ones, which draw no brush outline.
int outline_width = 0;

// The brush at the first point, then a brush line to each following point; a closed outline
// also runs back to the first.
void brush_outline(const Poly& poly, bool closed) {
    const PolyPoint* p = poly.points;
    brush_dot(p->x, p->y);
    const int lines = closed ? poly.count : poly.count - 1;
    for (int i = 0; i < lines; ++i, p = p->next) brush_line(p->x, p->y, p->next->x, p->next->y);
}

void fill_outline(const Poly& poly, OutlineBrush brush) {
    if (brush == OutlineBrush::current) {
        brush_outline(poly, true);
        return;
    }
    const PolyPoint* p = poly.points;
    for (int i = 0; i < poly.count; ++i, p = p->next) {
        line_points(p->x, p->y, p->next->x, p->next->y, ink_dot);
    }
}

void set_bounds_around(const Poly& poly, int w) {
    const int h = w - w / 2;
    const PolyPoint* p = poly.points;
    int x0 = p->x, x1 = p->x, y0 = p->y, y1 = p->y;
    for (int i = 0; i < poly.count; ++i, p = p->next) {
        x0 = std::min<int>(x0, p->x);
        x1 = std::max<int>(x1, p->x);
        y0 = std::min<int>(y0, p->y);
        y1 = std::max<int>(y1, p->y);
    }
    grad_bounds(x0 - h, y0 - h, x1 + w - h, y1 + w - h);
}

void two_color_outline(Poly& poly) {
    const uint16_t closed_setting = settings.get(field::closed);
    settings.set(field::closed, 1);
    with_outline_color([&] {
        // The ink's tables (a Glass tint, say) follow the colour.
        ink_end();
        if (ink_begin()) {
            poly.closed = 1;
            brush_outline(poly, true);
        }
    });
    settings.set(field::closed, closed_setting);
}

// The outline, or in spline mode the curve, with the plain line plot.
void outline_with(const Poly& poly, PlotFn plot) {
    if (poly.count <= 0 || !poly.points) return;
    if (spline_mode_on) {
        auto line_to = [&](int x, int y, int px, int py) { line_points(px, py, x, y, plot); };
        const SplinePlot line = line_to;
        spline_run(poly, poly.closed != 0, kSplineSteps, spline_shape_setting(), &line, nullptr);
        return;
    }
    const PolyPoint* p = poly.points;
    const int lines = poly.closed ? poly.count : poly.count - 1;
    if (lines <= 0) plot(p->x, p->y);
    for (int i = 0; i < lines; ++i, p = p->next) {
        line_points(p->x, p->y, p->next->x, p->next->y, plot);
    }
}

}  // namespace

void set_spline_mode(bool on) {
    spline_mode_on = on;
}
bool spline_mode() {
    return spline_mode_on;
}

void draw_poly(Poly& poly, bool filled) {
    if (poly.count <= 0 || !poly.points) return;
    const bool two_color = settings.get(field::two_color) != 0;
    if (!filled || two_color) outline_width = brush_size();
    set_bounds_around(poly, outline_width);
    if (!filled) {
        brush_outline(poly, poly.closed != 0);
        return;
    }
    fill_poly(poly, ink_dot, fill_outline);
    if (two_color) two_color_outline(poly);
}

void draw_shape(Poly& poly, bool filled) {
    if (!spline_mode_on) {
        draw_poly(poly, filled);
        return;
    }
    // A filled curve is always closed; an outline is closed as the CLOSED setting says.
    const bool closed = filled || settings.get(field::closed) != 0;
    Poly curve;
    if (!spline_poly(poly, closed, kSplineSteps, spline_shape_setting(), &curve)) return;
    draw_poly(curve, filled);
    poly_free(curve);
}

void paint_poly(Poly& poly, bool filled) {
    cycle_step();
    if (!ink_begin()) return;
    draw_shape(poly, filled);
    ink_end();
    note_picture_changed();
}

void finish_poly(bool filled) {
    Poly& poly = current_poly();
    save_last_poly();
    paint_poly(poly, filled);
    poly_free(poly);
}

// Deliberate: previews and their erasing go through the feedback plots, which skip every
// point off the picture, so a shape reaching past its edges never writes outside the display.
void preview_poly(const Poly& poly) {
    outline_with(poly, plain_plot);
}

void erase_preview(const Poly& poly) {
    outline_with(poly, erase_plot);
}

}  // namespace kx
