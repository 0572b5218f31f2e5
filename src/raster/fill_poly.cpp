#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/memory.h"
#include "raster/fills.h"

namespace kx {
namespace {

// One bit per pixel of the polygon's bounding box, rows of (width + 7) >> 3 bytes, most
// significant bit first. A set bit is a crossing of the outline until the parity pass turns
// the bitmap into the filled area.
struct EdgeBitmap {
    uint8_t* bits;
    int width, height, row_bytes;

    void toggle(int x, int y) { bits[y * row_bytes + (x >> 3)] ^= uint8_t(0x80 >> (x & 7)); }
};

struct Bounds {
    int x_min, y_min, x_max, y_max;
};

Bounds bounds_of(const Poly& poly) {
    const PolyPoint* p = poly.points;
    Bounds b{p->x, p->y, p->x, p->y};
    for (int i = 0; i < poly.count; ++i, p = p->next) {
        b.x_min = std::min<int>(b.x_min, p->x);
        b.x_max = std::max<int>(b.x_max, p->x);
        b.y_min = std::min<int>(b.y_min, p->y);
        b.y_max = std::max<int>(b.y_max, p->y);
    }
    return b;
}

// Marks one edge so that each row strictly between its ends carries one toggle, the row of
// its left end two (cancelling for steep edges) and the row of its right end none.
void mark_edge(EdgeBitmap& bm, int x0, int y0, int x1, int y1) {
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int dx = x1 - x0;
    const int dy = std::abs(y1 - y0);
    const int row_step = y1 > y0 ? 1 : -1;
    int err = (dx - dy) / 2;
    int x = x0;
    int y = y0;
    bm.toggle(x, y);
    if (dx < dy) {
        for (int i = 0; i < dy; ++i) {
            bm.toggle(x, y);
            err += dx;
            y += row_step;
            if (err > 0) {
                err -= dy;
                ++x;
            }
        }
    } else {
        for (int i = 0; i < dx; ++i) {
            err -= dy;
            if (err < 0) {
                bm.toggle(x, y);
                err += dx;
                y += row_step;
            }
            ++x;
        }
    }
}

// Marks every edge of the ring. A vertex where the outline keeps going the same way (down or
// up) gets one extra toggle, so the row through it sees exactly one crossing there; a top or
// bottom extreme gets none. Horizontal edges mark nothing and do not change the direction.
void mark_outline(EdgeBitmap& bm, const Poly& poly, int x_min, int y_min) {
    const PolyPoint* first = poly.points;
    const PolyPoint* p = first->next;
    while (p->y == first->y) p = p->next;  // the caller made sure some point differs
    bool going_down = p->y > first->y;
    for (int i = 0; i < poly.count; ++i, p = p->next) {
        const PolyPoint* q = p->next;
        if (q->y == p->y) continue;
        const int x0 = p->x - x_min, y0 = p->y - y_min;
        mark_edge(bm, x0, y0, q->x - x_min, q->y - y_min);
        const bool down = q->y > p->y;
        if (down == going_down) bm.toggle(x0, y0);
        else going_down = down;
    }
}

// Turns each row's crossings into filled runs, even-odd, keeping the crossing bits set so
// each run includes both of its ends. Whole bytes are skipped outside and filled inside.
void fill_parity(EdgeBitmap& bm) {
    for (int y = 0; y < bm.height; ++y) {
        uint8_t* row = bm.bits + y * bm.row_bytes;
        bool inside = false;
        for (int b = 0; b < bm.row_bytes; ++b) {
            if (row[b] == 0) {
                if (inside) row[b] = 0xFF;
                continue;
            }
            uint8_t byte = row[b];
            for (uint8_t mask = 0x80; mask != 0; mask >>= 1) {
                if (byte & mask) inside = !inside;
                else if (inside) byte |= mask;
            }
            row[b] = byte;
        }
    }
}

void plot_set_bits(const EdgeBitmap& bm, int x_min, int y_min, PlotFn plot) {
    for (int y = 0; y < bm.height; ++y) {
        const uint8_t* row = bm.bits + y * bm.row_bytes;
        for (int b = 0; b < bm.row_bytes; ++b) {
            if (row[b] == 0) continue;
            const int end = std::min(bm.width, (b + 1) * 8);
            for (int x = b * 8; x < end; ++x) {
                if (row[b] & (0x80 >> (x & 7))) plot(x_min + x, y_min + y);
            }
        }
    }
}

}  // namespace

void fill_poly(const Poly& poly, PlotFn plot, OutlineFn outline) {
    if (poly.count <= 0 || !poly.points) return;
    const Bounds b = bounds_of(poly);
    if (b.y_min == b.y_max) {
        outline(poly, OutlineBrush::current);
        return;
    }
    const int width = b.x_max - b.x_min + 1;
    const int height = b.y_max - b.y_min + 1;
    const int row_bytes = (width + 7) >> 3;
    uint32_t size = uint32_t(row_bytes) * uint32_t(height);
    size += size & 1;  // rounded up to whole words
    if (size > kPolyFillMaxBytes) return;
    uint8_t* bits = static_cast<uint8_t*>(mem_alloc(size));
    if (!bits) return;
    std::memset(bits, 0, size);
    EdgeBitmap bm{bits, width, height, row_bytes};
    mark_outline(bm, poly, b.x_min, b.y_min);
    fill_parity(bm);
    plot_set_bits(bm, b.x_min, b.y_min, plot);
    mem_free(bits);
    outline(poly, OutlineBrush::one_pixel);
}

}  // namespace kx
