// The generated shapes: regular polygons, stars, petals and ovals around a centre, and the
// spiral. Points are generated in order but each goes to the front of the ring, so a ring runs
// from the last point generated to the first.
#include <cstdlib>

#include "paint/polygon.h"
#include "raster/trig.h"

namespace kx {
namespace {

// Builds a ring by putting every new point in front of the first; the last point of the ring
// stays the one generated first, so each step is one insertion.
struct FrontBuilder {
    Poly poly{};
    PolyPoint* last = nullptr;

    bool add(int x, int y) {
        PolyPoint* p = poly_insert_after(poly, last, x, y, 0);
        if (!p) return false;
        if (!last) last = p;
        poly.points = p;
        return true;
    }
};

// Offset of a point at a distance along a direction, each product divided with truncation.
struct Offset {
    int x, y;
};
Offset polar(int angle, int radius) {
    return Offset{table_cos(angle) * radius / kSineOne, table_sin(angle) * radius / kSineOne};
}

// p / q rounded to nearest, halves away from zero.
int64_t round_div(int64_t p, int64_t q) {
    return p <= 0 ? (p - q / 2) / q : (p + q / 2) / q;
}

int shape_point_count(int n, ShapeKind kind) {
    switch (kind) {
        case ShapeKind::star:
            return 2 * n;
        case ShapeKind::petal:
            return 32 * n;
        case ShapeKind::rpoly:
        case ShapeKind::oval:
            return n;
    }
    return n;
}

Offset oval_offset(int angle, int o, int b, int e) {
    if (angle == 0 || angle == 512) {
        return Offset{e * table_sin(o) / kSineOne, b * table_cos(o) / kSineOne};
    }
    if (angle == 256 || angle == 768) {
        return Offset{b * table_sin(o) / kSineOne, e * table_cos(o) / kSineOne};
    }
    const int64_t m = round_div(int64_t(table_sin(angle)) * b, 512);
    const int64_t l = round_div(int64_t(table_cos(angle)) * e, 512);
    const int64_t h = round_div(-int64_t(table_cos(angle)) * b, 512);
    const int64_t g = round_div(int64_t(table_sin(angle)) * e, 512);
    return Offset{int(round_div(m * table_cos(o) + l * table_sin(o), 524288)),
                  int(round_div(h * table_cos(o) + g * table_sin(o), 524288))};
}

bool replace_current(FrontBuilder& b, bool closed) {
    b.poly.closed = closed ? 1 : 0;
    poly_free(current_poly());
    current_poly() = b.poly;
    return true;
}

}  // namespace

bool make_shape(int cx, int cy, int r, int angle, int n, ShapeKind kind, int ratio) {
    const int r2 = kind == ShapeKind::rpoly ? r : (r * ratio + 50) / 100;
    angle = ((angle % kAngleUnits) + kAngleUnits) % kAngleUnits;
    const int number = shape_point_count(n, kind);
    poly_free(current_poly());
    // Deliberate: a count of points a ring cannot hold (from a damaged setting) draws nothing.
    if (number <= 0 || number > kMaxPolyPoints) return false;
    FrontBuilder b;
    for (int i = 0; i < number; ++i) {
        const int u = i * kAngleUnits + number / 2;
        Offset d{};
        if (kind == ShapeKind::oval) {
            d = oval_offset(angle, u / number, r, ratio);
        } else if (kind == ShapeKind::petal) {
            const int radius = r2 + std::abs(table_cos(16 * i)) * (r - r2) / kSineOne;
            d = polar(angle + u / number, radius);
        } else {
            d = polar(angle + u / number, (i & 1) ? r2 : r);
        }
        if (!b.add(cx + d.x, cy + d.y)) {
            poly_free(b.poly);
            return false;
        }
    }
    return replace_current(b, true);
}

bool make_spiral(int cx, int cy, int r, int s, int32_t turn) {
    const int64_t k = std::abs(int64_t(turn / kAngleUnits)) * 32;
    const int64_t f = k + 32;
    poly_free(current_poly());
    // Deliberate: a spiral of more turns than a ring has points for is not drawn.
    if (k + 33 > kMaxPolyPoints) return false;
    FrontBuilder b;
    for (int64_t i = 0; i <= k + 32; ++i) {
        const Offset d = polar(int(s + (f / 2 + int64_t(turn) * i) / f), int((i * r + f / 2) / f));
        if (!b.add(cx + d.x, cy + d.y)) {
            poly_free(b.poly);
            return false;
        }
    }
    return replace_current(b, false);
}

}  // namespace kx
