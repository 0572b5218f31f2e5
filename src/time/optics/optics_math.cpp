/*
 * Moves points through space in 16-bit integers, with fractions and table sines counted in parts
 * of kWholeOp. transform_with leads: it works out tilts on copies of the moves and the path offset
 * once, then sends each point through move_point for the current move and for the completed ones,
 * and last through project_point. move_point relies on tilts that compute_tilts has already set.
 */
#include "time/optics/optics_math.h"

#include <cstdlib>

#include "raster/scale.h"
#include "raster/trig.h"
#include "time/time_op.h"

namespace kx {
namespace {

// Into -512..512 by whole turns.
int16_t half_turn_range(int a) {
    while (a > 512) a -= kAngleUnits;
    while (a < -512) a += kAngleUnits;
    // Exactly 512 and -512 both stay as they are; 768 becomes -256.
    return int16_t(a);
}

// The stretch of one coordinate about its centre at fraction s.
int16_t stretch(int16_t c, int16_t centre, Ratio own, Ratio both, int16_t s) {
    const int16_t d = int16_t(c - centre);
    // Both ratios apply to the distance from the centre, and s then takes its share of the change.
    // With centre 160, c 200, own 1/2 and both 1/1, the distance 40 becomes 20, so half of
    // kWholeOp gives 200 - 10 = 190.
    const int16_t full = scale(scale(d, own.num, own.den), both.num, both.den);
    return int16_t(c + optics_fmul(int16_t(full - d), s));
}

}  // namespace

int16_t optics_fmul(int16_t a, int16_t b) {
    return int16_t(int32_t(a) * int32_t(b) / kWholeOp);
}

int optics_angle(int u, int v) {
    // The screen bearing (0 along +v, 256 along +u) turns the same way as the pair rotation.
    // Deliberate: the zero vector takes the direction of (0, 1), so an axis straight along z
    // gets no tilt rather than a quarter turn.
    if (u == 0 && v == 0) return table_direction(0, 1);
    return table_direction(u, v);
}

void rotate_pair(int16_t& p, int16_t& q, int a) {
    const int16_t c = int16_t(table_cos(a));
    const int16_t s = int16_t(table_sin(a));
    const int16_t np = int16_t(optics_fmul(p, c) + optics_fmul(q, s));
    const int16_t nq = int16_t(optics_fmul(q, c) + optics_fmul(p, int16_t(-s)));
    p = np;
    q = nq;
}

void compute_tilts(OpticsMove& move) {
    const int up = optics_angle(0, kSineOne);
    // The axis is turned in a copy, so the move keeps the one it was given.
    Vec3 a = move.axis;
    move.tilt_a = half_turn_range(up - optics_angle(a.x, a.y));
    rotate_pair(a.x, a.y, move.tilt_a);
    // This needs a.y as the first tilt left it, with the x part turned into it. An axis along +x
    // gets -256 for both tilts.
    move.tilt_b = half_turn_range(up - optics_angle(a.y, a.z));
}

Vec3 move_point(Vec3 p, const OpticsMove& m, int16_t s, Vec3 path) {
    p.x = stretch(p.x, m.size_center.x, m.size_x, m.size_both, s);
    p.y = stretch(p.y, m.size_center.y, m.size_y, m.size_both, s);

    p.x = int16_t(p.x - m.spin_center.x);
    p.y = int16_t(p.y - m.spin_center.y);
    p.z = int16_t(p.z - m.spin_center.z);
    // A zero angle is skipped, which leaves the pair exact instead of passing it through table
    // products.
    const auto turn = [](int16_t& a, int16_t& b, int angle) {
        if (angle != 0) rotate_pair(a, b, angle);
    };
    turn(p.x, p.y, m.tilt_a);
    turn(p.y, p.z, m.tilt_b);
    turn(p.x, p.z, optics_fmul(m.turn_y, s));
    turn(p.y, p.z, optics_fmul(m.turn_x, s));
    turn(p.x, p.y, optics_fmul(m.turn_z, s));
    // The tilts are undone in the reverse of the order they were made; otherwise the spin axis
    // would not return to its own direction.
    turn(p.y, p.z, -m.tilt_b);
    turn(p.x, p.y, -m.tilt_a);
    p.x = int16_t(p.x + m.spin_center.x);
    p.y = int16_t(p.y + m.spin_center.y);
    p.z = int16_t(p.z + m.spin_center.z);

    // The path offset is added whole because path_offset has already applied s to it.
    p.x = int16_t(p.x + optics_fmul(m.move.x, s) + path.x);
    p.y = int16_t(p.y + optics_fmul(m.move.y, s) + path.y);
    p.z = int16_t(p.z + optics_fmul(m.move.z, s) + path.z);
    return p;
}

Vec3 path_offset(const std::vector<Vec3>& path, int16_t s) {
    const int k = int(path.size()) - 1;
    if (k < 1) return {};
    int j;
    int f;
    // At the full fraction the division below would give j = k, and path[j + 1] would lie past the
    // end.
    if (s == kWholeOp) {
        j = k - 1;
        f = kWholeOp;
    } else {
        // With five points k is 4; s = 0x1800 gives j = 1 and f = 0x2000, halfway along the second
        // segment.
        j = k * s / kWholeOp;
        f = k * s - j * kWholeOp;
    }
    const Vec3& p0 = path[0];
    const Vec3& a = path[size_t(j)];
    const Vec3& b = path[size_t(j + 1)];
    const auto along = [&](int16_t pa, int16_t pb, int16_t origin) {
        return int16_t(optics_fmul(int16_t(pb - origin), int16_t(f)) +
                       optics_fmul(int16_t(pa - origin), int16_t(kWholeOp - f)));
    };
    return {along(a.x, b.x, p0.x), along(a.y, b.y, p0.y), along(a.z, b.z, p0.z)};
}

ScreenPoint project_point(Vec3 p) {
    const int32_t depth = int32_t(p.z) + 512;
    // Deliberate: a point at or behind the eye has no place on the screen; it is not drawn
    // rather than divided by zero or mirrored.
    if (depth <= 0) return {};
    // At z 0 the depth is 512 and the point stays put. At z 512 it is 1024, so x 260 lands at 210,
    // half as far from 160.
    const auto flat = [&](int16_t c, int centre) {
        return int16_t(int32_t(int16_t(c - centre)) * 512 / depth + centre);
    };
    return {flat(p.x, 160), flat(p.y, 100), true};
}

void transform_with(const OpticsMove& current, const std::vector<OpticsMove>& chain,
                    const std::vector<Vec3>& path, const Vec3* points, ScreenPoint* out, int n,
                    int16_t s) {
    OpticsMove now = current;
    compute_tilts(now);
    std::vector<OpticsMove> done(chain.rbegin(), chain.rend());
    for (OpticsMove& m : done) compute_tilts(m);
    const Vec3 offset = path_offset(path, s);
    for (int i = 0; i < n; ++i) {
        Vec3 p = move_point(points[i], now, s, offset);
        for (const OpticsMove& m : done) p = move_point(p, m, kWholeOp, Vec3{});
        out[i] = project_point(p);
    }
}

}  // namespace kx
