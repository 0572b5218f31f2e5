#include "paint/cel/cel_quad.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/settings.h"
#include "paint/cel/cel_paste.h"
#include "paint/paint_fields.h"
#include "raster/blit.h"
#include "raster/steppers.h"
#include "raster/trig.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

struct Vertex {
    int x, y, sx, sy;  // screen position and the cel pixel that lands there
};

struct Box {
    int x0, y0, x1, y1;  // inclusive
};

// The bounding box of the last interactive or shown drawing, which the next interactive one
// restores around.
Box last_box{};
bool last_drawn = false;

// One edge of a chain stepped row by row over the screen x and the source x and y at once: an
// integer line stepper whose error starts at |difference| - dy / 2 for each coordinate.
struct EdgeStepper {
    int y1 = 0, row = 0, dy = 1;
    std::array<int, 3> value{}, size{}, step{}, error{};

    // Deliberate: the edge's first row is its start corner and each later row steps on from
    // there, so an edge ends exactly on its end corner; stepping before the first row shifted
    // the cel by a pixel and read beyond it on the last row.
    void start(const Vertex& a, const Vertex& b) {
        y1 = b.y;
        row = a.y;
        dy = b.y - a.y;
        const std::array<int, 3> from{a.x, a.sx, a.sy}, to{b.x, b.sx, b.sy};
        for (size_t k = 0; k < 3; ++k) {
            value[k] = from[k];
            size[k] = std::abs(to[k] - from[k]);
            step[k] = to[k] >= from[k] ? 1 : -1;
            error[k] = size[k] - dy / 2;
        }
    }
    // Each coordinate moves one unit toward its end while its error is positive, then the
    // error grows by its difference.
    void next_row() {
        for (size_t k = 0; k < 3; ++k) {
            while (error[k] > 0) {
                value[k] += step[k];
                error[k] -= dy;
            }
            error[k] += size[k];
        }
        ++row;
    }
};

// The edges from the top corner to the bottom one, walking the corners one way round.
struct Chain {
    std::array<std::pair<int, int>, 4> edges{};  // corner indices
    int count = 0;
    int current = -1;  // no edge started yet
    EdgeStepper stepper;

    // The chain's point on the row; false when no edge of the chain reaches it.
    bool at_row(const std::array<Vertex, 4>& v, int y, Vertex* out) {
        while (current < 0 || stepper.y1 < y) {
            if (++current >= count) return false;
            stepper.start(v[size_t(edges[size_t(current)].first)],
                          v[size_t(edges[size_t(current)].second)]);
        }
        while (stepper.row < y) stepper.next_row();
        *out = Vertex{stepper.value[0], y, stepper.value[1], stepper.value[2]};
        return true;
    }
};

// Deliberate: every edge that does not go down is left out, not only a horizontal first one,
// so a chain never ends on a horizontal edge.
Chain build_chain(const std::array<Vertex, 4>& v, int top, int bottom, int direction) {
    Chain chain;
    for (int i = top; i != bottom;) {
        const int j = (i + direction + 4) % 4;
        if (v[size_t(j)].y > v[size_t(i)].y) chain.edges[size_t(chain.count++)] = {i, j};
        i = j;
    }
    return chain;
}

std::array<Vertex, 4> vertices_of(const Cel& c, const Quad& q) {
    const int w = c.width - 1, h = c.height - 1;
    const std::array<QuadPoint, 4> source{{{0, 0}, {0, h}, {w, h}, {w, 0}}};
    std::array<Vertex, 4> v;
    for (size_t i = 0; i < 4; ++i) v[i] = Vertex{q[i].x, q[i].y, source[i].x, source[i].y};
    return v;
}

Box bounds_of(const Quad& q) {
    Box b{q[0].x, q[0].y, q[0].x, q[0].y};
    for (const QuadPoint& p : q) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Puts back x0..x1 of row y from the undo screen, clipped to the screen.
void restore_run(int y, int x0, int x1) {
    if (y < 0 || y >= 200) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, 319);
    if (x0 > x1) return;
    blit(x1 - x0 + 1, 1, x0, y, undo_screen.pixels, 320, x0, y, render_screen->pixels,
         render_screen->row_bytes);
}

// The rows of the last drawing's box above and below the new quad.
void restore_rows_outside(const Box& quad) {
    if (!last_drawn) return;
    for (int y = last_box.y0; y <= last_box.y1; ++y) {
        if (y < quad.y0 || y > quad.y1) restore_run(y, last_box.x0, last_box.x1);
    }
}

// The parts of the last drawing's box on row y that the new span leaves uncovered.
void restore_around_span(int y, int left, int right) {
    if (!last_drawn || y < last_box.y0 || y > last_box.y1) return;
    restore_run(y, last_box.x0, std::min(last_box.x1, left - 1));
    restore_run(y, std::max(last_box.x0, right + 1), last_box.x1);
}

struct RowPainter {
    const Cel& c;
    int mode;
    PasteRun run;
    std::vector<uint8_t> buffer;

    void paint(const Vertex& a, const Vertex& b) {
        const Vertex& l = a.x <= b.x ? a : b;
        const Vertex& r = a.x <= b.x ? b : a;
        const int n = r.x - l.x + 1;
        // Deliberate: the row buffer is as long as the span, which may pass 320 pixels.
        if (buffer.size() < size_t(n)) buffer.resize(size_t(n));
        sample_line(c.pixels, c.row_bytes, buffer.data(), n, l.sx, l.sy, r.sx, r.sy);
        put(l.x, r.x, l.y, n);
    }

    void put(int left, int right, int y, int n) {
        const uint8_t* row = buffer.data();
        uint8_t* dst = render_screen->pixels;
        const int dst_row = render_screen->row_bytes;
        const bool keyed = settings.get(field::key_mode) != 0;
        const uint8_t key = settings.get(field::key_color);
        switch (mode) {
            case kQuadInteractive:
                restore_around_span(y, left, right);
                if (keyed) {
                    blit_key_under(n, 1, 0, 0, row, n, left, y, dst, dst_row, key,
                                   undo_screen.pixels);
                } else {
                    blit(n, 1, 0, 0, row, n, left, y, dst, dst_row);
                }
                break;
            case kQuadShown:
                if (keyed) {
                    blit_key(n, 1, 0, 0, row, n, left, y, dst, dst_row, key);
                } else {
                    blit(n, 1, 0, 0, row, n, left, y, dst, dst_row);
                }
                break;
            default:
                paste_row(run, row, *c.cmap, n, left, y);
                break;
        }
    }
};

// Deliberate: a quad one row high (a one-row cel, or a cel squashed flat) is still drawn, as
// the row between its leftmost and rightmost corners.
void paint_flat(RowPainter& painter, const std::array<Vertex, 4>& v) {
    size_t l = 0, r = 0;
    for (size_t i = 1; i < 4; ++i) {
        if (v[i].x < v[l].x) l = i;
        if (v[i].x > v[r].x) r = i;
    }
    if (v[l].y >= 0 && v[l].y < 200) painter.paint(v[l], v[r]);
}

void paint_rows(RowPainter& painter, const std::array<Vertex, 4>& v) {
    int top = 0, bottom = 0;
    for (int i = 1; i < 4; ++i) {
        if (v[size_t(i)].y < v[size_t(top)].y) top = i;
        if (v[size_t(i)].y > v[size_t(bottom)].y) bottom = i;
    }
    if (v[size_t(top)].y == v[size_t(bottom)].y) {
        paint_flat(painter, v);
        return;
    }
    Chain one = build_chain(v, top, bottom, 1);
    Chain other = build_chain(v, top, bottom, -1);
    for (int y = v[size_t(top)].y; y <= v[size_t(bottom)].y; ++y) {
        Vertex a, b;
        if (!one.at_row(v, y, &a) || !other.at_row(v, y, &b)) break;
        if (y >= 0 && y < 200) painter.paint(a, b);
    }
}

}  // namespace

void render_quad(const Cel& c, const Quad& corners, int mode) {
    if (c.width == 0 || c.height == 0) return;
    const std::array<Vertex, 4> v = vertices_of(c, corners);
    const Box box = bounds_of(corners);
    RowPainter painter{c, mode, {}, {}};
    if (mode == kQuadPasted) {
        if (!paste_begin(&painter.run, box.x0, box.y0, box.x1 - box.x0 + 1, box.y1 - box.y0 + 1))
            return;
    } else if (mode == kQuadInteractive) {
        restore_rows_outside(box);
    }
    paint_rows(painter, v);
    if (mode == kQuadPasted) {
        paste_end(painter.run);
        last_drawn = false;
    } else {
        last_box = box;
        last_drawn = true;
        zoom_refresh();
    }
}

Quad stretch_corners(int cx, int cy, int w, int h) {
    const int x0 = cx - w / 2, y0 = cy - h / 2;
    return Quad{{{x0, y0}, {x0, y0 + h - 1}, {x0 + w - 1, y0 + h - 1}, {x0 + w - 1, y0}}};
}

Quad turn_corners(int x, int y, int w, int h, int angle) {
    const int cx = x + w / 2, cy = y + h / 2;
    const int cos = table_cos(angle), sin = table_sin(angle);
    const std::array<QuadPoint, 4> corner{
        {{x, y}, {x, y + h - 1}, {x + w - 1, y + h - 1}, {x + w - 1, y}}};
    Quad q;
    for (size_t i = 0; i < 4; ++i) {
        const int dx = corner[i].x - cx, dy = corner[i].y - cy;
        q[i] = QuadPoint{cx + dx * cos / kSineOne - dy * sin / kSineOne,
                         cy + dx * sin / kSineOne + dy * cos / kSineOne};
    }
    return q;
}

}  // namespace kx
