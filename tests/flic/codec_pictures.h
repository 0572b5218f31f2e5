// Pictures and maps that the codec tests, the tool tests and the benchmarks build frames from:
// the kinds of change a flic holds (a painted key frame, a brush stroke, a scroll, noise).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "raster/screen.h"

namespace kx::codec_test {

using Picture = std::vector<uint8_t>;  // 64000 pixels, 320 by 200, 320 bytes per line

inline constexpr int kW = 320;
inline constexpr int kH = 200;

inline Picture blank_picture(uint8_t colour = 0) { return Picture(kW * kH, colour); }

// A deterministic pseudo-random picture; different seeds give different pictures.
inline Picture noise_picture(uint32_t seed) {
    Picture p(kW * kH);
    uint32_t s = seed * 2654435761u + 1;
    for (uint8_t& v : p) {
        s = s * 1664525u + 1013904223u;
        v = uint8_t(s >> 24);
    }
    return p;
}

// Flat areas, bands and a gradient, as a painted picture has.
inline Picture painted_picture() {
    Picture p(kW * kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            uint8_t v = 0;
            if (y < 60) v = uint8_t(32 + y / 4);                 // sky in bands
            else if (x > 100 && x < 180 && y < 150) v = 200;    // a flat block
            else if ((x / 16 + y / 16) % 2) v = 90;              // a chequer
            else v = uint8_t(x * 7 / 320 + 100);                 // a gradient
            p[y * kW + x] = v;
        }
    }
    return p;
}

// A short diagonal stroke of colour 15, 5 pixels wide, over a copy of `base`.
inline Picture with_brush_stroke(const Picture& base) {
    Picture p = base;
    for (int i = 0; i < 40; ++i) {
        for (int dx = 0; dx < 5; ++dx) p[(80 + i) * kW + 120 + i + dx] = 15;
    }
    return p;
}

// `base` moved up by `rows` lines, the vacated bottom filled from the top.
inline Picture scrolled(const Picture& base, int rows) {
    Picture p(base.size());
    for (int y = 0; y < kH; ++y) {
        const int from = (y + rows) % kH;
        std::copy_n(base.begin() + from * kW, kW, p.begin() + y * kW);
    }
    return p;
}

inline ColorMap grey_map() {
    ColorMap m;
    for (int i = 0; i < 256; ++i) m.rgb[3 * i] = m.rgb[3 * i + 1] = m.rgb[3 * i + 2] = uint8_t(i / 4);
    return m;
}

inline ColorMap rainbow_map() {
    ColorMap m;
    for (int i = 0; i < 256; ++i) {
        m.rgb[3 * i] = uint8_t(i % 64);
        m.rgb[3 * i + 1] = uint8_t((i * 3) % 64);
        m.rgb[3 * i + 2] = uint8_t(63 - i % 64);
    }
    return m;
}

// A Screen record over a picture and map that the caller owns.
inline Screen screen_over(Picture& pixels, ColorMap& map) {
    Screen s;
    s.width = kW;
    s.height = kH;
    s.row_bytes = kW;
    s.pixels = pixels.data();
    s.cmap = &map;
    return s;
}

// Bytes as "03 7F 00", for readable failure messages.
inline std::string hex(const uint8_t* bytes, size_t count) {
    std::string text;
    char digits[4];
    for (size_t i = 0; i < count; ++i) {
        std::snprintf(digits, sizeof digits, i ? " %02X" : "%02X", bytes[i]);
        text += digits;
    }
    return text;
}
inline std::string hex(const std::vector<uint8_t>& bytes) { return hex(bytes.data(), bytes.size()); }

}  // namespace kx::codec_test
