// A picture world for the special effects: the standing screens on the headless backend,
// default settings with the key colour 7, and a colour map in which entries 0 to 63 are the
// greys (i, i, i) and entries 64 to 255 the colours (63, i mod 64, 0), so that a grey level
// fits back to its own index.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "base/settings.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "raster/screen.h"
#include "time/effects/effects.h"
#include "ui/view/view_fixture.h"

namespace kx::test {

inline constexpr uint8_t kKey = 7;
inline constexpr uint8_t kCurrent = 5;

inline void fill_grey_cmap(ColorMap& map) {
    for (int i = 0; i < 256; ++i) {
        const bool grey = i < 64;
        map.rgb[size_t(3 * i)] = grey ? uint8_t(i) : 63;
        map.rgb[size_t(3 * i + 1)] = uint8_t(i % 64);
        map.rgb[size_t(3 * i + 2)] = grey ? uint8_t(i) : 0;
    }
}

using PixelRule = std::function<uint8_t(int x, int y)>;

class EffectsTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start_view_world(kCurrent));
        settings.set(field::key_color, kKey);
        fill_grey_cmap(*render_screen->cmap);
        reset_clip_rect();
    }
    static void paint(const PixelRule& rule) {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) render_screen->pixels[y * 320 + x] = rule(x, y);
        std::memcpy(undo_screen.pixels, render_screen->pixels, 64000);
    }
    static uint8_t pixel(int x, int y) { return render_screen->pixels[y * 320 + x]; }
    // The first pixel that breaks the rule, as "(x, y) is v, not w"; empty when none does.
    static std::string first_difference(const PixelRule& rule) {
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                if (pixel(x, y) != rule(x, y))
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                           std::to_string(pixel(x, y)) + ", not " + std::to_string(rule(x, y));
        return "";
    }
};

}  // namespace kx::test
