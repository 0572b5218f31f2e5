/*
 * Integer arithmetic throughout; blending rounds while strength scaling truncates.
 */
#include "color/palette_math.h"

namespace kx {

int color_distance(const uint8_t* a, const uint8_t* b) {
    int sum = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = int(a[c]) - int(b[c]);
        sum += d * d;
    }
    return sum;
}

RgbTriple blend_toward(const RgbTriple& c, const RgbTriple& t, int p) {
    RgbTriple out;
    // Adding 50 rounds to nearest: from 10 toward 20 by 25 percent is 1300 / 100, so 13.
    for (size_t k = 0; k < 3; ++k) out[k] = uint8_t((c[k] * (100 - p) + t[k] * p + 50) / 100);
    return out;
}

int16_t fmul(int16_t a, int16_t b) {
    return int16_t(int32_t(a) * int32_t(b) / 0x4000);
}

}  // namespace kx
