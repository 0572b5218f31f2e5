// Small numeric helpers shared by the colour and raster code, in 16-bit arithmetic.
#pragma once

#include <cstdint>

namespace kx {

int16_t abs16(int16_t v);  // -32768 stays -32768, as in 16 bits
int16_t min16(int16_t a, int16_t b);
// 1 when the byte occurs among the first count bytes.
int contains_byte(uint8_t byte, const uint8_t* bytes, int count);
// The value at step i of n steps from a (step 0) to b (step n - 1), rounded; n = 1 gives a.
int16_t interpolate(int16_t a, int16_t b, int16_t i, int16_t n);

}  // namespace kx
