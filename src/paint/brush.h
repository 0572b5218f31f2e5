// The brush: eleven sizes, 0 a single pixel and 1 to 10 a 16 by 16 one-bit image centred on
// column 8, row 8, each with an octagon of eight offsets that the thick line uses.
#pragma once

#include <array>
#include <cstdint>

namespace kx {

inline constexpr int kBrushSizes = 11;

// The current brush size from the settings, 0..10.
int brush_size();
// The image of a size (1..10) as rows of 16 bits, the leftmost pixel in the top bit.
const std::array<uint16_t, 16>& brush_image(int size);
// The current brush's image for the cursor (2 bytes a row), or null for the one-pixel brush.
const uint8_t* brush_cursor_image();

struct BrushOffset {
    int8_t dx, dy;
};
// Octagon point k (0..7, clockwise from the right) of a size (1..10).
BrushOffset brush_octagon(int size, int k);

void brush_dot(int x, int y);
// The band the brush sweeps from the first end to the second, stamped at the second end.
void brush_line(int x0, int y0, int x1, int y1);
// brush_line with the first end stamped as well.
void brush_segment(int x0, int y0, int x1, int y1);

}  // namespace kx
