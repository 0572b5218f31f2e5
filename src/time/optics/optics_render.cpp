// The optics time operation: the element's points moved and projected, then the picture or
// the cel drawn onto the projected quadrilateral, or the polygon drawn at its new place.
#include <cstring>

#include "base/settings.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_quad.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "raster/screen.h"
#include "time/optics/optics.h"
#include "time/optics/optics_element_cel.h"
#include "time/optics/optics_fields.h"

namespace kx {
namespace {

bool all_visible(const std::vector<ScreenPoint>& points) {
    for (const ScreenPoint& p : points)
        if (!p.visible) return false;
    return true;
}

Quad quad_of(const std::vector<ScreenPoint>& p) {
    return Quad{{{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}, {p[3].x, p[3].y}}};
}

// A ring of the projected points; false when a point cannot be had.
bool ring_of(const std::vector<ScreenPoint>& points, bool closed, Poly* out) {
    PolyPoint* last = nullptr;
    for (const ScreenPoint& p : points) {
        last = poly_insert_after(*out, last, p.x, p.y);
        if (!last) {
            poly_free(*out);
            return false;
        }
    }
    out->closed = closed ? 1 : 0;
    return true;
}

void paint_ring(const std::vector<ScreenPoint>& points, bool closed, bool filled, bool spline) {
    Poly ring;
    if (!ring_of(points, closed, &ring)) return;
    const bool was_spline = spline_mode();
    set_spline_mode(spline);
    paint_poly(ring, filled);
    set_spline_mode(was_spline);
    poly_free(ring);
}

// The quadrilateral's outline drawn with the brush, the ink forced to Opaque.
void outline_quad(const std::vector<ScreenPoint>& points) {
    const uint16_t ink = settings.get(field::ink);
    settings.set(field::ink, kInkOpaque);
    paint_ring(points, true, false, false);
    settings.set(field::ink, ink);
}

// Moves the whole frame: what it leaves uncovered becomes colour 0.
void draw_flic(const std::vector<ScreenPoint>& points) {
    const bool opaque = settings.get(field::ink) == kInkOpaque;
    Screen* under = nullptr;
    if (!opaque) {
        // Deliberate: the undo screen's picture is kept in memory rather than only in a
        // scratch file, whose loss would corrupt every later frame.
        under = screen_clone(&undo_screen);
        if (!under) return;
    }
    Screen* copy = screen_clone(render_screen);
    if (!copy) {
        screen_free(under);
        return;
    }
    copy->x = copy->y = 0;
    // Inks that look at the picture underneath see an empty one.
    if (under) clear_screen(&undo_screen, 0);
    clear_screen(render_screen, 0);
    render_quad(*copy, quad_of(points), kQuadPasted);
    if (settings.get(field::optics_outline)) outline_quad(points);
    screen_free(copy);
    if (under) {
        std::memcpy(undo_screen.pixels, under->pixels, 64000);
        screen_free(under);
    }
}

void draw_cel(const std::vector<ScreenPoint>& points) {
    const ElementCel moved;
    Cel* c = moved.get();
    if (!c) return;
    if (cel_colors_differ(*c)) cel_fit(c);
    render_quad(*c, quad_of(points), kQuadPasted);
    if (settings.get(field::optics_outline)) outline_quad(points);
}

}  // namespace

void optics_apply(int16_t, int16_t, int16_t scale) {
    std::vector<Vec3> points;
    bool closed = true;
    if (!element_points(scale, &points, &closed)) return;
    std::vector<ScreenPoint> moved(points.size());
    transform_points(points.data(), moved.data(), int(points.size()), scale);
    // A point behind the eye cannot be placed: the element is left out of this frame.
    if (!all_visible(moved)) return;
    const bool filled = settings.get(field::filled) != 0;
    switch (optics_element()) {
        case Element::flic:
            draw_flic(moved);
            break;
        case Element::cel:
            draw_cel(moved);
            break;
        case Element::polygon:
            paint_ring(moved, closed, filled, false);
            break;
        case Element::spline:
            paint_ring(moved, closed, filled, true);
            break;
    }
}

}  // namespace kx
