#include "color/hls.h"

#include <algorithm>
#include <cstdint>

#include "raster/scale.h"

namespace kx {
namespace {

// Hue steps are brought into 0..255 by going once round the circle.
int wrap_hue(int n) {
    if (n < 0) return n + 256;
    if (n > 255) return n - 256;
    return n;
}

int32_t hue_value(int32_t m1, int32_t m2, int n) {
    n = wrap_hue(n);
    int32_t v;
    if (n <= 41)
        v = (m1 + n * (m2 - m1) / 42) >> 8;
    else if (n < 128)
        v = m2 >> 8;
    else if (n >= 170)
        v = m1 >> 8;
    else
        v = (m1 + (170 - n) * (m2 - m1) / 42) >> 8;
    return std::clamp<int32_t>(v, 0, 255);
}

// From 0..255 back to a colour component of 0..63, rounded.
uint8_t to_component(int32_t c) {
    return uint8_t(std::min<int32_t>(255, c + 2) >> 2);
}

}  // namespace

Hls rgb_to_hls(int r, int g, int b) {
    const int R = 4 * r, G = 4 * g, B = 4 * b;
    const int mx = std::max({R, G, B}), mn = std::min({R, G, B});
    const int sum = mx + mn;
    Hls out{0, sum / 2, 0};
    if (mx == mn) return out;
    const int d = mx - mn;
    out.s = std::min(255, d * 256 / (sum < 256 ? sum : 512 - sum));
    const int dr = uscale(256, uint16_t(mx - R), uint16_t(d));
    const int dg = uscale(256, uint16_t(mx - G), uint16_t(d));
    const int db = uscale(256, uint16_t(mx - B), uint16_t(d));
    int h;
    if (R == mx)
        h = db - dg;
    else if (G == mx)
        h = dr - db + 512;
    else
        h = dg - dr + 1024;
    out.h = wrap_hue(h / 6);
    return out;
}

RgbTriple hls_to_rgb(int h, int l, int s) {
    // Deliberate: a grey goes through the same conversion to 0..63 as every other colour,
    // instead of taking the lightness (0..255) itself as the component.
    if (s == 0) return {to_component(l), to_component(l), to_component(l)};
    const int32_t m2 = l <= 128 ? l * (256 + s) : (l + s) * 256 - l * s;
    const int32_t m1 = 512 * l - m2;
    return {to_component(hue_value(m1, m2, h + 85)), to_component(hue_value(m1, m2, h)),
            to_component(hue_value(m1, m2, h - 85))};
}

}  // namespace kx
