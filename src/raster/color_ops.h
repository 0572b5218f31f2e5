// Colour searches over a colour map: the nearest entry to a colour, and the 3 by 3 blur.
// Colour maps are 768 bytes, entry i at bytes 3i..3i+2 (red, green, blue, each 0..63).
#pragma once

#include <cstdint>

#include "raster/screen.h"

namespace kx {

// The index among the first count entries (1..256) with the smallest sum of squared component
// differences; the lowest index wins a tie.
int closest_color(const uint8_t* rgb, const uint8_t* cmap, int count);
inline int closest_color(const uint8_t* rgb, const ColorMap& cmap, int count) {
    return closest_color(rgb, cmap.rgb.data(), count);
}

// The colour of the 3 by 3 block centred on (x, y) of a 320 by 200 picture, weighted
// 1 2 1 / 2 4 2 / 1 2 1 and rounded, written to out_rgb.
void blur3x3(int x, int y, uint8_t* out_rgb, const uint8_t* pixels, const uint8_t* cmap);
inline void blur3x3(int x, int y, uint8_t* out_rgb, const uint8_t* pixels, const ColorMap& cmap) {
    blur3x3(x, y, out_rgb, pixels, cmap.rgb.data());
}

}  // namespace kx
