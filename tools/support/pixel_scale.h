// Pictures enlarged by a whole factor, nearest neighbour: every pixel becomes a square of
// factor by factor pixels of its colour, so pixel art stays sharp.
#pragma once

#include <cstdint>
#include <vector>

namespace kx {

inline constexpr int kMostScale = 8;

// One row of `width` pixels, `bytes_per_pixel` each, into `width * factor` pixels at `out`.
void scale_row(const uint8_t* row, int width, int bytes_per_pixel, int factor, uint8_t* out);
// A picture of width by height one-byte pixels, enlarged.
std::vector<uint8_t> scale_picture(const uint8_t* pixels, int width, int height, int factor);

}  // namespace kx
