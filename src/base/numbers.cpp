#include "base/numbers.h"

namespace kx {

int16_t abs16(int16_t v) {
    return v < 0 ? int16_t(-v) : v;
}

int16_t min16(int16_t a, int16_t b) {
    return a < b ? a : b;
}

int contains_byte(uint8_t byte, const uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        if (bytes[i] == byte) return 1;
    }
    return 0;
}

int16_t interpolate(int16_t a, int16_t b, int16_t i, int16_t n) {
    if (n == 1) return a;
    const int16_t m = int16_t(n - 1);
    // The products and the sum wrap at 16 bits; the division is signed and truncates.
    const int16_t sum = int16_t(int16_t(b * i) + int16_t(a * (m - i)) + m / 2);
    return int16_t(sum / m);
}

}  // namespace kx
