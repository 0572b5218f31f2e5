// The arithmetic of optics: the table arctangent that finds an axis's tilts, one move applied
// to a point, the offset along a path, and the whole chain applied and projected onto the
// screen with a simple perspective.
#pragma once

#include <cstdint>
#include <vector>

#include "time/optics/optics_move.h"

namespace kx {

// a * b / 0x4000, the 32-bit product truncated toward zero.
int16_t optics_fmul(int16_t a, int16_t b);

// The direction of (u, v) in 1024ths of a turn, in the sense the pair rotation turns: rotating
// (u, v) by optics_angle(0, 1) - optics_angle(u, v) puts it on the positive second component.
// (0, 1) is 0, (1, 0) 256, (0, -1) 512, (-1, 0) 768; (0, 0) counts as (0, 1).
int optics_angle(int u, int v);

// Rotates the pair (p, q) by angle a, each product truncated apart, both from the old values.
void rotate_pair(int16_t& p, int16_t& q, int a);

// Sets tilt_a and tilt_b, the two rotations that bring the axis onto +z, each in -512..512.
void compute_tilts(OpticsMove& move);

// One move at fraction s (0..0x4000): stretch, spin, translation, then the path offset.
Vec3 move_point(Vec3 p, const OpticsMove& move, int16_t s, Vec3 path_offset);

// The offset along a path from its first point at fraction s; each segment takes the same
// share of time. `path` lists the points walked, a closed path's first point again at the end.
Vec3 path_offset(const std::vector<Vec3>& path, int16_t s);

struct ScreenPoint {
    int16_t x = 0, y = 0;
    bool visible = false;  // false when the point lies at or behind the eye (z + 512 <= 0)
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};
ScreenPoint project_point(Vec3 p);

// The current move at s with the path, then every completed move, newest first, whole; then
// projected. `path` may be empty. The tilts of every move are worked out again first.
void transform_with(const OpticsMove& current, const std::vector<OpticsMove>& chain,
                    const std::vector<Vec3>& path, const Vec3* points, ScreenPoint* out, int n,
                    int16_t s);

}  // namespace kx
