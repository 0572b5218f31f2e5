// The point editor: the polygon's outline with a small diamond on every point; a left press
// picks the nearest point, which follows the pointer until a left press fixes it or a right
// press or a key puts it back.
#include <array>

#include "base/settings.h"
#include "input/input.h"
#include "paint/paint_fields.h"
#include "paint/polygon.h"
#include "raster/geometry.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

// 16 by 5, drawn with its top-left corner at (x - 8, y - 2): centred on column 8.
constexpr std::array<uint16_t, 5> kMarker = {0x0080, 0x01C0, 0x03E0, 0x01C0, 0x0080};

void draw_marker(int x, int y) {
    for (int row = 0; row < int(kMarker.size()); ++row) {
        for (int column = 0; column < 16; ++column) {
            if (kMarker[size_t(row)] & (0x8000 >> column)) plain_plot(x - 8 + column, y - 2 + row);
        }
    }
}

// The 5 by 5 block around the point, back from the undo screen.
void erase_marker(int x, int y) {
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) erase_plot(x + dx, y + dy);
    }
}

void show_points(const Poly& poly) {
    preview_poly(poly);
    const PolyPoint* p = poly.points;
    for (int i = 0; i < poly.count; ++i, p = p->next) draw_marker(p->x, p->y);
}

void hide_points(const Poly& poly) {
    erase_preview(poly);
    const PolyPoint* p = poly.points;
    for (int i = 0; i < poly.count; ++i, p = p->next) erase_marker(p->x, p->y);
}

// The point nearest the pointer; the first of equal distances.
PolyPoint* nearest_point(const Poly& poly) {
    const InputState& in = input_state();
    PolyPoint* best = poly.points;
    int32_t best_distance = distance(best->x, best->y, in.x, in.y);
    PolyPoint* p = poly.points;
    for (int i = 0; i < poly.count; ++i, p = p->next) {
        const int32_t d = distance(p->x, p->y, in.x, in.y);
        if (d < best_distance) {
            best = p;
            best_distance = d;
        }
    }
    return best;
}

bool ends_editing() {
    return input_state().key_hit || fresh_press(kButtonRight);
}

// The picked point follows the pointer; it stays where a left press puts it and goes back on a
// right press or a key.
void drag_point(Poly& poly, PolyPoint* point) {
    const InputState& in = input_state();
    const int16_t was_x = point->x, was_y = point->y;
    for (;;) {
        wait_input();
        hide_points(poly);
        point->x = in.x;
        point->y = in.y;
        if (fresh_press(kButtonLeft)) break;
        if (ends_editing()) {
            point->x = was_x;
            point->y = was_y;
            break;
        }
        show_points(poly);
    }
}

}  // namespace

void edit_poly_points(Poly& poly) {
    edit_poly_points(poly, settings.get(field::closed) != 0);
}

void edit_poly_points(Poly& poly, bool closed) {
    if (poly.count <= 0 || !poly.points) return;
    poly.closed = closed ? 1 : 0;
    save_undo();
    for (;;) {
        show_points(poly);
        wait_click();
        if (ends_editing() || !fresh_press(kButtonLeft)) break;
        drag_point(poly, nearest_point(poly));
    }
    hide_points(poly);
}

}  // namespace kx
