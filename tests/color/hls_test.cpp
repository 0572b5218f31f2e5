/*
 * Checks the conversion from RGB components of 0 to 63 to hue, lightness and saturation of 0 to
 * 255, and the way back. The forward test compares exact integers from a shared table, while the
 * way back is checked on the three primaries and on greys.
 */
#include "color/hls.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

struct HlsCase {
    RgbTriple rgb;
    Hls hls;
};

// Pure hues, a secondary, a hue that wraps below 0, greys and a pale colour.
const HlsCase kCases[] = {
    {{63, 0, 0}, {0, 126, 255}},   {{0, 63, 0}, {85, 126, 255}},   {{0, 0, 63}, {170, 126, 255}},
    {{63, 63, 0}, {42, 126, 255}}, {{63, 0, 63}, {214, 126, 255}}, {{20, 20, 20}, {0, 80, 0}},
    {{0, 0, 0}, {0, 0, 0}},        {{63, 63, 63}, {0, 252, 0}},    {{63, 32, 32}, {0, 190, 240}},
};

TEST(Hls, RgbToHls) {
    for (const HlsCase& c : kCases) {
        // Lightness in the table is twice the sum of the largest and smallest components: (63, 32,
        // 32) gives 2 x 95 = 190.
        const Hls h = rgb_to_hls(c.rgb[0], c.rgb[1], c.rgb[2]);
        EXPECT_EQ(h.h, c.hls.h) << int(c.rgb[0]) << " " << int(c.rgb[1]) << " " << int(c.rgb[2]);
        EXPECT_EQ(h.l, c.hls.l) << int(c.rgb[0]) << " " << int(c.rgb[1]) << " " << int(c.rgb[2]);
        EXPECT_EQ(h.s, c.hls.s) << int(c.rgb[0]) << " " << int(c.rgb[1]) << " " << int(c.rgb[2]);
    }
}

TEST(Hls, HlsToRgbGivesThePrimariesBack) {
    const HlsCase back[] = {
        {{63, 0, 0}, {0, 126, 255}}, {{0, 63, 0}, {85, 126, 255}}, {{0, 0, 63}, {170, 126, 255}}};
    for (const HlsCase& c : back)
        EXPECT_EQ(hls_to_rgb(c.hls.h, c.hls.l, c.hls.s), c.rgb) << c.hls.h;
}

TEST(Hls, NoSaturationIsAGreyOfTheLightnessInComponentRange) {
    struct Case {
        int l;
        uint8_t v;
    };
    // The hue of 77 must not matter without saturation. The top lightness, 255, must stop at 63.
    const Case cases[] = {{0, 0}, {80, 20}, {126, 32}, {255, 63}};
    for (const Case& c : cases)
        EXPECT_EQ(hls_to_rgb(77, c.l, 0), (RgbTriple{c.v, c.v, c.v})) << c.l;
}

}  // namespace
}  // namespace kx
