// The table sine and cosine and the direction of a vector, shared by the brush, the tools, the
// rubber bands, the easing of time select and the optics. Angles have 1024 units to the circle
// (256 = a quarter turn); sine and cosine are scaled by 16384.
#pragma once

#include <cstdint>

namespace kx {

inline constexpr int kAngleUnits = 1024;
inline constexpr int kSineTableEntries = 257;  // a quarter wave, both ends included
inline constexpr int kSineOne = 16384;

// Entry i of the quarter-wave table: 16384 sin(i pi / 512) rounded, for i = 0..256.
int16_t sine_table_entry(int i);

// The angle is taken modulo 1024 and the table read by quadrant: -16384 to 16384.
int table_sin(int angle);
int table_cos(int angle);

// The direction of the screen vector (dx, dy) by the table arctangent: 0 pointing down the
// screen, 256 to the right, 512 up, 768 to the left. The zero vector has the bearing of a
// vector to the right (256), so a zero-length line still has one.
int table_direction(int dx, int dy);

}  // namespace kx
