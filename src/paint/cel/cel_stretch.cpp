#include <algorithm>
#include <cstdio>

#include "input/input.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_transform.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

struct Stretch {
    int cx, cy;  // the centre
    int w, h;    // the size; negative mirrors
};

Quad corners_of(const Stretch& s) {
    return stretch_corners(s.cx, s.cy, s.w, s.h);
}

void show_scale(const Stretch& s, const Cel& c) {
    char text[40];
    std::snprintf(text, sizeof text, "%5d%% x %5d%% y", 100 * s.w / c.width, 100 * s.h / c.height);
    show_status(text);
}

// The handle zones around the box: 0 1 2 above, 3 4 5 level with it, 6 7 8 below.
void drag_zone(int zone, const Cel& c, Stretch* s, int dx, int dy) {
    const InputState& in = input_state();
    const int u = 2 * (in.x - s->cx), v = 2 * (in.y - s->cy);
    switch (zone) {
        case 0:
        case 8:
            s->w = u;
            s->h = u * c.height / c.width;
            break;
        case 2:
        case 6:
            s->w = u;
            s->h = v;
            break;
        case 1:
        case 7:
            s->h = v;
            break;
        case 3:
        case 5:
            s->w = u;
            break;
        default:
            s->cx += dx;
            s->cy += dy;
            break;
    }
}

// Follows the pointer from a press in a zone until a fresh left press keeps the new geometry or
// a fresh right press puts back the one before.
void drag(int zone, const Cel& shown, Stretch* s) {
    const InputState& in = input_state();
    const Stretch before = *s;
    int last_x = in.x, last_y = in.y;
    render_quad(shown, corners_of(*s), kQuadInteractive);
    for (;;) {
        poll_until_change(kDragPoll);
        if (fresh_press(kButtonLeft)) return;
        if (fresh_press(kButtonRight)) {
            *s = before;
            render_quad(shown, corners_of(*s), kQuadInteractive);
            return;
        }
        if (in.x == last_x && in.y == last_y) continue;
        drag_zone(zone, shown, s, in.x - last_x, in.y - last_y);
        last_x = in.x;
        last_y = in.y;
        render_quad(shown, corners_of(*s), kQuadInteractive);
        show_scale(*s, shown);
    }
}

}  // namespace

void cel_stretch() {
    // Deliberate: a cel of no width or height (never made here, but possible in a damaged
    // scratch file) is not stretched, so no scale divides by its size.
    if (!cel || cel->width == 0 || cel->height == 0) return;
    WorkingCel working(cel, WorkingCel::show);
    const Cel* shown = working.get();
    if (!shown) return;
    save_undo();
    Stretch s{cel->x + cel->width / 2, cel->y + cel->height / 2, cel->width, cel->height};
    render_quad(*shown, corners_of(s), kQuadShown);
    for (;;) {
        const Quad q = corners_of(s);
        const int x0 = std::min(q[0].x, q[2].x), x1 = std::max(q[0].x, q[2].x);
        const int y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
        if (!show_box(x0, y0, x1 + 1, y1 + 1)) break;
        drag(box_zone(x0, y0, x1 - x0 + 1, y1 - y0 + 1), *shown, &s);
    }
    cel->x = int16_t(s.cx - cel->width / 2);
    cel->y = int16_t(s.cy - cel->height / 2);
    finish_transform(corners_of(s));
}

}  // namespace kx
