// Stand-ins for the square root, distance and table arctangent that the painting and optics
// modules own; those sit above this library, so the rubber bands carry their own copies.
#pragma once

#include <cstdint>

namespace kx {

// Floor of the square root of n (n at least 0).
int32_t isqrt_standin(int32_t n);
// isqrt((x1 - x0)^2 + (y1 - y0)^2), the squares and the sum in 32 bits.
int32_t distance_standin(int x0, int y0, int x1, int y1);
// The compass bearing of the screen vector (dx, dy) in 1024ths of a circle: 0 straight up, 256
// to the right, 512 down, 768 to the left. A zero vector points to the right.
int compass_bearing_standin(int dx, int dy);

}  // namespace kx
