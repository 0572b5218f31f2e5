#include "raster/geometry.h"

namespace kx {

// Digit by digit, two bits at a time, so the result is exact for every 32-bit value.
int32_t isqrt(int32_t n) {
    if (n <= 0) return 0;
    uint32_t value = uint32_t(n);
    uint32_t root = 0;
    uint32_t bit = 1u << 30;
    while (bit > value) bit >>= 2;
    while (bit != 0) {
        if (value >= root + bit) {
            value -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
        bit >>= 2;
    }
    return int32_t(root);
}

int32_t distance(int x0, int y0, int x1, int y1) {
    int32_t dx = x1 - x0;
    int32_t dy = y1 - y0;
    return isqrt(dx * dx + dy * dy);
}

}  // namespace kx
