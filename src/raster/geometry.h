// Integer distances, used by the inks, the tools and the rubber bands.
#pragma once

#include <cstdint>

namespace kx {

// Floor of the square root of n; 0 for n <= 0.
int32_t isqrt(int32_t n);
// isqrt((x1 - x0)^2 + (y1 - y0)^2), the squares and the sum in 32 bits.
int32_t distance(int x0, int y0, int x1, int y1);

}  // namespace kx
