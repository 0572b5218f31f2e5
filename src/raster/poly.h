// A polygon as a ring of points, shared by the polygon tools, the thick brush line, optics and
// tweening.
#pragma once

#include <cstdint>

namespace kx {

struct PolyPoint {
    PolyPoint* next = nullptr;  // the last point's next is the first point, also when open
    int16_t x = 0;
    int16_t y = 0;
    int16_t z = 0;  // depth for optics and tweening; the fills ignore it
};

inline constexpr uint8_t kPolyFileMark = 0x99;

struct Poly {
    int16_t count = 0;             // points in the ring
    PolyPoint* points = nullptr;   // first point
    uint8_t closed = 0;            // non-zero: the outline runs back from the last point
    uint8_t mark = 0;              // kPolyFileMark after a polygon file read or write
};

}  // namespace kx
