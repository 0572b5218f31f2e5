// The curve through a polygon's points: a Hermite curve whose tangents come from tension,
// continuity and bias, in fixed point with 11 fraction bits (2048 is 1.0).
#include "base/memory.h"
#include "base/settings.h"
#include "paint/poly_fields.h"
#include "paint/polygon.h"

namespace kx {
namespace {

constexpr int64_t kOne = 2048;
constexpr int kShift = 11;

// A slider value v is v / 5 in the 11-bit scale.
int64_t slider_fixed(int v) {
    return int64_t(v) * kOne / 5;
}

// Rounds half up in the 11-bit scale.
int64_t half(int64_t x) {
    return (x * kOne + kOne) / (2 * kOne);
}

struct Vec {
    int64_t x, y;
};

struct Tangents {
    Vec in, out;  // D, the tangent arriving at a point, and E, the one leaving it
};

struct Weights {
    int64_t h1, h2, h3, h4;
};

Weights hermite(int k, int steps) {
    const int64_t u = (int64_t(k) * kOne * kOne + int64_t(steps) * 1024) / (int64_t(steps) * kOne);
    const int64_t u2 = (u * u) >> kShift;
    const int64_t u3 = (u * u2) >> kShift;
    return Weights{2 * u3 - 3 * u2 + kOne, -2 * u3 + 3 * u2, u3 - 2 * u2 + u, u3 - u2};
}

// Deliberate: products are taken in 64 bits, where points far off the screen times a weight
// would wrap 32; wherever 32 bits hold them the results are the same.
int64_t mul(int64_t a, int64_t b) {
    return (a * b) >> kShift;
}

// The tangents at point i of n control points, its neighbours taken cyclically.
Tangents tangents_at(const Vec* p, int n, int i, int64_t t, int64_t c, int64_t b) {
    const Vec prev = p[(i + n - 1) % n], here = p[i], next = p[(i + 1) % n];
    const int64_t l = mul(kOne - c, kOne - t), m = mul(kOne + c, kOne - t);
    const int64_t A = half(mul(l, kOne + b)), B = half(mul(m, kOne - b));
    const int64_t F = half(mul(m, kOne + b)), H = half(mul(l, kOne - b));
    const Vec back{here.x - prev.x, here.y - prev.y}, ahead{next.x - here.x, next.y - here.y};
    return Tangents{{mul(A, back.x) + mul(B, ahead.x), mul(A, back.y) + mul(B, ahead.y)},
                    {mul(F, back.x) + mul(H, ahead.x), mul(F, back.y) + mul(H, ahead.y)}};
}

struct Tables {
    Vec* points = nullptr;
    Tangents* tangents = nullptr;
    Vec* previous = nullptr;  // each segment's curve point of the step before
    PolyPoint** out = nullptr;

    ~Tables() {
        mem_free_if(points);
        mem_free_if(tangents);
        mem_free_if(previous);
        mem_free_if(out);
    }
};

template <typename T>
T* alloc_table(int n) {
    return static_cast<T*>(mem_alloc_reported(uint32_t(n) * sizeof(T)));
}

}  // namespace

SplineShape spline_shape_setting() {
    return SplineShape{settings.get_signed(field::tension), settings.get_signed(field::continuity),
                       settings.get_signed(field::bias)};
}

int spline_point_count(int n, bool closed, int steps) {
    if (n < 1 || steps < 1) return 0;
    // Deliberate: one control point is a curve of that one point, open or closed, so a
    // one-point SPLINE leaves its dot as POLY does; the open curve's count would give it a
    // point that no segment writes.
    if (n == 1) return 1;
    return closed ? steps * n : steps * (n - 1) + 1;
}

bool spline_run(const Poly& poly, bool closed, int steps, const SplineShape& shape,
                const SplinePlot* plot, Poly* out) {
    const int n = poly.count;
    if (n < 1 || steps < 1 || !poly.points) return true;
    if (n == 1) {
        const PolyPoint& p = *poly.points;
        if (plot) (*plot)(p.x, p.y, p.x, p.y);
        if (out) {
            out->points->x = p.x;
            out->points->y = p.y;
            out->points->z = 0;
        }
        return true;
    }
    Tables tb;
    tb.points = alloc_table<Vec>(n);
    tb.tangents = alloc_table<Tangents>(n);
    tb.previous = alloc_table<Vec>(n);
    const int out_count = spline_point_count(n, closed, steps);
    if (out) tb.out = alloc_table<PolyPoint*>(out_count);
    if (!tb.points || !tb.tangents || !tb.previous || (out && !tb.out)) return false;
    const PolyPoint* q = poly.points;
    for (int i = 0; i < n; ++i, q = q->next) tb.points[i] = Vec{q->x * kOne, q->y * kOne};
    if (out) {
        PolyPoint* o = out->points;
        for (int i = 0; i < out_count; ++i, o = o->next) tb.out[i] = o;
    }

    const int64_t t = slider_fixed(shape.tension), c = slider_fixed(shape.continuity),
                  b = slider_fixed(shape.bias);
    for (int i = 0; i < n; ++i) {
        // An open curve's ends get tension 1, so their tangents vanish.
        const bool end = !closed && (i == 0 || i == n - 1);
        tb.tangents[i] = tangents_at(tb.points, n, i, end ? kOne : t, c, b);
    }

    const int segments = closed ? n : n - 1;
    for (int k = 0; k <= steps; ++k) {
        const Weights w = hermite(k, steps);
        for (int j = 0; j < segments; ++j) {
            // Deliberate: a closed curve's last segment ends on point 0, not one past the end.
            const int j1 = (j + 1) % n;
            const Vec& pj = tb.points[j];
            const Vec& pj1 = tb.points[j1];
            const Vec& e = tb.tangents[j].out;
            const Vec& d = tb.tangents[j1].in;
            const Vec point{
                (mul(pj.x, w.h1) + mul(pj1.x, w.h2) + mul(e.x, w.h3) + mul(d.x, w.h4)) >> kShift,
                (mul(pj.y, w.h1) + mul(pj1.y, w.h2) + mul(e.y, w.h3) + mul(d.y, w.h4)) >> kShift};
            if (k > 0 && plot) {
                (*plot)(int(point.x), int(point.y), int(tb.previous[j].x), int(tb.previous[j].y));
            }
            tb.previous[j] = point;
            if (out) {
                PolyPoint* o = tb.out[(k + steps * j) % out_count];
                o->x = int16_t(point.x);
                o->y = int16_t(point.y);
                o->z = 0;
            }
        }
    }
    return true;
}

bool spline_poly(const Poly& poly, bool closed, int steps, const SplineShape& shape, Poly* out) {
    poly_free(*out);
    const int count = spline_point_count(poly.count, closed, steps);
    // Deliberate: a curve of more points than a ring can count is not built.
    if (count <= 0 || count > 32767) return false;
    PolyPoint* last = nullptr;
    for (int i = 0; i < count; ++i) {
        last = poly_insert_after(*out, last, 0, 0, 0);
        if (!last) {
            poly_free(*out);
            return false;
        }
    }
    out->closed = closed ? 1 : 0;
    if (spline_run(poly, closed, steps, shape, nullptr, out)) return true;
    poly_free(*out);
    return false;
}

}  // namespace kx
