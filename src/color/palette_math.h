// The arithmetic every palette operation shares: colours as r g b triples of a colour map, the
// distance between two colours, blending toward a colour by a percentage and fractions of an
// operation's strength.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "raster/screen.h"

namespace kx {

// r, g, b, each 0..63.
using RgbTriple = std::array<uint8_t, 3>;

inline RgbTriple rgb_at(const ColorMap& map, int i) {
    const size_t at = size_t(3 * i);
    return {map.rgb[at], map.rgb[at + 1], map.rgb[at + 2]};
}
inline void set_rgb(ColorMap& map, int i, const RgbTriple& c) {
    const size_t at = size_t(3 * i);
    map.rgb[at] = c[0];
    map.rgb[at + 1] = c[1];
    map.rgb[at + 2] = c[2];
}

// The sum of the squared component differences, 0 to 11907 for colours in range.
int color_distance(const uint8_t* a, const uint8_t* b);
inline int color_distance(const RgbTriple& a, const RgbTriple& b) {
    return color_distance(a.data(), b.data());
}

// Each component moved p percent (0..100) of the way from c to t, rounded.
RgbTriple blend_toward(const RgbTriple& c, const RgbTriple& t, int p);

// a times a fraction b of 0x4000, truncated: a strength scaled by an operation's fraction.
int16_t fmul(int16_t a, int16_t b);

}  // namespace kx
