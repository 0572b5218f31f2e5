// A small painting world on the headless backend: the standing screens, default settings, a
// colour map whose 256 entries are all different (so an exact colour fits back to its own
// index), and a picture that is one background colour with a few features placed by each test.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "base/memory.h"
#include "base/settings.h"
#include "files/side_formats.h"
#include "input/input.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "raster/screen.h"
#include "ui/view/view_fixture.h"

namespace kx::test {

inline constexpr uint8_t kBackground = 20;
inline constexpr uint8_t kColor = 100;  // the current colour
inline constexpr uint8_t kKey = 7;      // the key colour

// Entry i is (i mod 64, 20 * (i / 64), 32): red follows the low bits, green the high bits.
inline Rgb test_rgb(int i) {
    return Rgb{uint8_t(i & 63), uint8_t((i >> 6) * 20), 32};
}

inline void fill_test_cmap(ColorMap& cmap) {
    for (int i = 0; i < 256; ++i) {
        Rgb c = test_rgb(i);
        cmap.rgb[size_t(3 * i)] = c.r;
        cmap.rgb[size_t(3 * i + 1)] = c.g;
        cmap.rgb[size_t(3 * i + 2)] = c.b;
    }
}

// Sets the current cluster to n colours starting at first.
inline void set_cluster(int first, int n) {
    size_t base =
        field::clusters_offset + (settings.get(field::current_cluster) ? kClusterRecordBytes : 0);
    settings.set(Field16{base}, uint16_t(n));
    for (int i = 0; i < n; ++i) settings.set(Field8{base + 2 + size_t(i)}, uint8_t(first + i));
}

using PaintedPoints = std::set<std::pair<int, int>>;

class PaintTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start_view_world(kColor));
        settings.set(field::key_color, kKey);
        fill_test_cmap(*display_screen.cmap);
        fill_picture(kBackground);
        reset_clip_rect();
        set_rand_seed(0);
    }
    void TearDown() override {
        while (ink_prepared()) ink_end();
        mask_free();
    }

    // The live picture and the undo screen both become one colour.
    static void fill_picture(uint8_t colour) {
        std::memset(display_screen.pixels, colour, 64000);
        std::memcpy(undo_screen.pixels, display_screen.pixels, 64000);
    }
    // One pixel of both the live picture and the undo screen.
    static void put(int x, int y, uint8_t colour) {
        display_screen.pixels[y * 320 + x] = colour;
        undo_screen.pixels[y * 320 + x] = colour;
    }
    static void put_box(int x0, int y0, int x1, int y1, uint8_t colour) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) put(x, y, colour);
        }
    }
    static uint8_t live(int x, int y) { return display_screen.pixels[y * 320 + x]; }
    // Every pixel of the live picture that is no longer the background.
    static PaintedPoints painted() {
        PaintedPoints points;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (live(x, y) != kBackground) points.insert({x, y});
            }
        }
        return points;
    }
    static void use_ink(int type, int strength = 50, bool dither = false) {
        settings.set(field::ink, uint16_t(type));
        settings.set(field::ink_strength, uint16_t(strength));
        settings.set(field::dither, dither ? 1 : 0);
    }
    // A whole-screen mask, cleared.
    static void make_mask() {
        mask_free();
        mask = static_cast<uint8_t*>(mem_alloc(kMaskBytes));
        ASSERT_NE(mask, nullptr);
        std::memset(mask, 0, kMaskBytes);
    }
    static bool mask_bit(int x, int y) { return mask[y * 40 + x / 8] & (0x80 >> (x % 8)); }
};

}  // namespace kx::test
