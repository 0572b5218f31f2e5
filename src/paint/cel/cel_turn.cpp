#include <cstdio>

#include "input/input.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_transform.h"
#include "raster/trig.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

struct Turn {
    int x, y;   // the cel's position, whose centre it turns about
    int angle;  // 0..1023
};

void show_angle(const Turn& t) {
    char text[16];
    std::snprintf(text, sizeof text, "%4d", t.angle * 360 / 1024);
    show_status(text);
}

// The turned cel is convex: a point is inside when it lies on the same side of all four edges.
bool inside_quad(const Quad& q, int x, int y) {
    bool below = false, above = false;
    for (size_t i = 0; i < 4; ++i) {
        const QuadPoint& a = q[i];
        const QuadPoint& b = q[(i + 1) % 4];
        const long cross = long(b.x - a.x) * (y - a.y) - long(b.y - a.y) * (x - a.x);
        below |= cross < 0;
        above |= cross > 0;
    }
    return !(below && above);
}

// The pointer's direction about the centre, counted the way the angle turns the cel.
int pointer_direction(int cx, int cy) {
    const InputState& in = input_state();
    return -table_direction(in.x - cx, in.y - cy);
}

// From a press inside the cel the cel follows the pointer; from outside it turns by the change
// of the pointer's direction about its centre. A fresh left press keeps the change, a right
// press or a key puts back the position and angle from before.
void drag(const Cel& shown, Turn* t) {
    const InputState& in = input_state();
    const Turn before = *t;
    const int cx = t->x + shown.width / 2, cy = t->y + shown.height / 2;
    const bool moving =
        inside_quad(turn_corners(t->x, t->y, shown.width, shown.height, t->angle), in.x, in.y);
    int last_x = in.x, last_y = in.y;
    int last_direction = pointer_direction(cx, cy);
    for (;;) {
        poll_until_change(kDragPoll);
        if (fresh_press(kButtonLeft)) return;
        if (fresh_press(kButtonRight) || in.key_hit) {
            *t = before;
            return;
        }
        if (in.x == last_x && in.y == last_y) continue;
        if (moving) {
            t->x += in.x - last_x;
            t->y += in.y - last_y;
        } else {
            const int direction = pointer_direction(cx, cy);
            int change = direction - last_direction;
            if (change > 512) change -= 1024;
            if (change < -512) change += 1024;
            t->angle = (t->angle + change) & 1023;
            last_direction = direction;
        }
        last_x = in.x;
        last_y = in.y;
        render_quad(shown, turn_corners(t->x, t->y, shown.width, shown.height, t->angle),
                    kQuadInteractive);
        show_angle(*t);
    }
}

}  // namespace

void cel_turn() {
    if (!cel) return;
    WorkingCel working(cel, WorkingCel::show);
    const Cel* shown = working.get();
    if (!shown) return;
    save_undo();
    Turn t{cel->x, cel->y, 0};
    int mode = kQuadShown;
    for (;;) {
        const Quad q = turn_corners(t.x, t.y, shown->width, shown->height, t.angle);
        render_quad(*shown, q, mode);
        mode = kQuadInteractive;
        show_angle(t);
        if (!crawl_quad(q)) break;
        render_quad(*shown, q, kQuadInteractive);  // where the outline was
        drag(*shown, &t);
    }
    cel->x = int16_t(t.x);
    cel->y = int16_t(t.y);
    finish_transform(turn_corners(t.x, t.y, cel->width, cel->height, t.angle));
}

}  // namespace kx
