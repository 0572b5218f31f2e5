// Integer scaling a·b/c with a 32-bit product of 16-bit operands and a 16-bit result. The
// divisor must not be 0.
#pragma once

#include <cstdint>

namespace kx {

// a·b/c, truncated toward zero.
constexpr int16_t scale(int16_t a, int16_t b, int16_t c) {
    return int16_t(int32_t(a) * int32_t(b) / c);
}

// The same on unsigned operands.
constexpr uint16_t uscale(uint16_t a, uint16_t b, uint16_t c) {
    return uint16_t(uint32_t(a) * uint32_t(b) / c);
}

// a·b/c rounded to nearest, halves away from zero: c/2 is added to a positive product and
// taken from a negative one before the truncating division.
constexpr int16_t rscale(int16_t a, int16_t b, int16_t c) {
    int32_t product = int32_t(a) * int32_t(b);
    if (product > 0) product += c / 2;
    else if (product < 0) product -= c / 2;
    return int16_t(product / c);
}

}  // namespace kx
