/*
 * Checks the conversion between palette colours and the three slider positions in both directions,
 * for the RGB and the HLS model. The tests are plain calls with no shared state: fixed pairs, the
 * range of each model, the grey special case and values outside the range.
 */
#include "color/screen/palette_sliders.h"

#include <gtest/gtest.h>

#include <array>

#include "color/hls.h"

namespace kx {
namespace {

TEST(PaletteSliders, RgbSlidersAreTheComponents) {
    EXPECT_EQ(slider_max(kModelRgb), 63);
    EXPECT_EQ(slider_values_for({63, 0, 17}, kModelRgb), (SliderValues{63, 0, 17}));
    EXPECT_EQ(slider_colour({63, 0, 17}, kModelRgb), (RgbTriple{63, 0, 17}));
    // A value beyond the slider's range is kept to it rather than wrapping in the byte.
    EXPECT_EQ(slider_colour({64, -1, 300}, kModelRgb), (RgbTriple{63, 0, 63}));
}

TEST(PaletteSliders, HlsSlidersConvertBothWays) {
    struct Case {
        RgbTriple rgb;
        SliderValues hls;
    };
    constexpr auto cases = std::to_array<Case>({
        {{63, 0, 0}, {0, 126, 255}},
        {{0, 0, 0}, {0, 0, 0}},
        {{40, 40, 40}, {0, 160, 0}},  // a grey has no hue or saturation
    });
    EXPECT_EQ(slider_max(kModelHls), 255);
    for (const Case& c : cases) {
        EXPECT_EQ(slider_values_for(c.rgb, kModelHls), c.hls) << int(c.rgb[0]);
        EXPECT_EQ(slider_colour(c.hls, kModelHls), c.rgb) << int(c.rgb[0]);
    }
}

TEST(PaletteSliders, NoSaturationGivesTheGreyOfTheLightness) {
    for (int l : {0, 50, 128, 200, 255}) {
        // A lightness runs to 255 and a component to 63, so it is rounded and divided by 4: 50
        // gives 52 >> 2 = 13. At 255 the cap matters, since 257 >> 2 would be 64.
        const uint8_t grey = uint8_t(std::min(255, l + 2) >> 2);
        EXPECT_EQ(slider_colour({123, int16_t(l), 0}, kModelHls), (RgbTriple{grey, grey, grey}))
            << l;
    }
}

TEST(PaletteSliders, HlsValuesBeyondTheirRangeAreKeptToIt) {
    EXPECT_EQ(slider_colour({-5, 300, 300}, kModelHls), hls_to_rgb(0, 255, 255));
}

}  // namespace
}  // namespace kx
