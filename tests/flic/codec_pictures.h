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

// A pseudo-random sequence of 24-bit numbers that a test starts again from the same seed.
struct Random {
    uint32_t s;
    uint32_t next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
};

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

// Frame `n` of a generated animation: three shapes moving over the painted picture, a band of
// texture scrolling sideways under them, and colours that cycle every few frames.
struct AnimationFrame {
    Picture pixels;
    ColorMap map;
};

inline uint8_t band_texture(int x, int y) {
    const uint8_t stripe = uint8_t(64 + (x / 3 + y / 4) % 24);
    return x % 37 == 0 ? uint8_t(stripe + 24) : stripe;
}

inline void fill_box(Picture& p, int x0, int y0, int w, int h, uint8_t colour) {
    for (int y = std::max(y0, 0); y < std::min(y0 + h, kH); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, kW); ++x) p[y * kW + x] = colour;
}

inline AnimationFrame animation_frame(int n) {
    AnimationFrame f{painted_picture(), {}};
    for (int y = 140; y < 176; ++y)
        for (int x = 0; x < kW; ++x) f.pixels[y * kW + x] = band_texture((x + 3 * n) % kW, y);
    fill_box(f.pixels, (n * 4) % (kW + 40) - 40, 30 + (n * 3) % 90, 40, 24, 220);  // a block
    const int cx = kW - (n * 5) % kW, cy = 110;                                      // a disc
    for (int y = cy - 14; y <= cy + 14; ++y)
        for (int x = cx - 14; x <= cx + 14; ++x)
            if (x >= 0 && x < kW && (x - cx) * (x - cx) + (y - cy) * (y - cy) <= 196)
                f.pixels[y * kW + x] = 230;
    const int sx = 250, sy = (n * 2) % (kH - 16);  // a sprite with detail of its own
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            f.pixels[(sy + y) * kW + sx + x] = uint8_t(240 + ((x / 2 + y / 2 + n) & 7));
    for (int i = 0; i < 256; ++i) {
        const int c = i >= 64 && i < 112 ? 64 + (i - 64 + n / 5) % 48 : i;  // the band's colours cycle
        f.map.rgb[3 * i] = uint8_t(c % 64);
        f.map.rgb[3 * i + 1] = uint8_t((c * 3) % 64);
        f.map.rgb[3 * i + 2] = uint8_t(63 - c / 4);
    }
    return f;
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
