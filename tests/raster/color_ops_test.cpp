// The nearest-colour search and the 3 by 3 blur.
#include <gtest/gtest.h>

#include <vector>

#include "raster/color_ops.h"

namespace kx {
namespace {

// Sets only the entries given, in order from index 0. A caller has to pass closest_color a count
// no larger than the list, so that the search stays within them.
ColorMap map_of(std::initializer_list<std::array<uint8_t, 3>> entries) {
    ColorMap m;
    int i = 0;
    for (const auto& e : entries) {
        for (int c = 0; c < 3; ++c) m.rgb[3 * i + c] = e[c];
        ++i;
    }
    return m;
}

TEST(ClosestColor, FindsTheNearestEntryAndTheLowestOfEquals) {
    const ColorMap m = map_of({{0, 0, 0}, {63, 63, 63}, {10, 20, 30}, {10, 20, 30}, {12, 20, 30},
                               {40, 0, 0}});
    // For (13, 21, 30) entry 4 has a distance of 1 + 1 = 2, against 9 + 1 = 10 for entry 2. With a
    // count of 5 the exact match at index 5 is out of reach, and black wins for (40, 0, 0) with
    // 1600, ahead of 2084 for entry 4.
    const struct {
        const char* name;
        std::array<uint8_t, 3> rgb;
        int count;
        int expected;
    } cases[] = {
        {"exact match", {63, 63, 63}, 6, 1},
        {"two identical entries: the lower index", {10, 20, 30}, 6, 2},
        {"equal distance: the lower index", {11, 20, 30}, 6, 2},
        {"nearest by squared sum", {13, 21, 30}, 6, 4},
        {"only the first count entries", {40, 0, 0}, 5, 0},
        {"all six entries", {40, 0, 0}, 6, 5},
        {"one entry", {63, 63, 63}, 1, 0},
        // 255 - 0 as a signed byte is -1, 255 - 63 is -64: entry 0 is "nearer".
        {"differences wrap as signed bytes", {255, 0, 0}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(closest_color(c.rgb.data(), m, c.count), c.expected);
    }
}

TEST(ClosestColor, SearchesAllOf256Entries) {
    ColorMap m;
    for (int i = 0; i < 256; ++i) {
        m.rgb[3 * i] = uint8_t(i % 64);
        m.rgb[3 * i + 1] = uint8_t(i / 64 * 20);
        m.rgb[3 * i + 2] = 5;
    }
    const uint8_t rgb[3] = {7, 60, 5};
    // Green 60 occurs only in the last 64 entries, so the single exact match is index 199. A
    // search that stops early or an index kept in a signed byte would miss it.
    EXPECT_EQ(closest_color(rgb, m, 256), 3 * 64 + 7);
}

// Entry v of the blur's colour map is (v, v / 2, 63 - v).
ColorMap ramp() {
    // Only 64 entries are filled, so the pixel values used with this map have to stay below 64.
    ColorMap m;
    for (int v = 0; v < 64; ++v) {
        m.rgb[3 * v] = uint8_t(v);
        m.rgb[3 * v + 1] = uint8_t(v / 2);
        m.rgb[3 * v + 2] = uint8_t(63 - v);
    }
    return m;
}

TEST(Blur3x3, UniformAreaKeepsItsColourExactly) {
    const ColorMap m = ramp();
    // The nine weights add up to 16, so a uniform value v gives (16 * v + 8) >> 4 = v. The corners
    // of the picture show that the sum stays 16 there, with edge pixels repeated for the missing
    // neighbours.
    for (int v : {0, 1, 7, 33, 63}) {
        SCOPED_TRACE(v);
        std::vector<uint8_t> pixels(64000, uint8_t(v));
        for (auto [x, y] : {std::pair{100, 100}, {0, 0}, {319, 199}, {0, 199}, {319, 0}}) {
            uint8_t out[3];
            blur3x3(x, y, out, pixels.data(), m);
            EXPECT_EQ(out[0], v);
            EXPECT_EQ(out[1], v / 2);
            EXPECT_EQ(out[2], 63 - v);
        }
    }
}

TEST(Blur3x3, WeightsAndEdges) {
    const ColorMap m = ramp();
    struct Dot {
        int x, y, value;
    };
    // Entry v has red v, so the expected red is the weighted sum of the pixel values, plus 8 for
    // rounding, divided by 16. A corner dot of 40 gives 48 >> 4 = 3, as 2.5 rounds up. On an edge
    // the centre also serves as its missing neighbour and weighs 4 + 2 = 6; in a corner of the
    // picture it weighs 4 + 2 + 2 + 1 = 9.
    const struct {
        const char* name;
        int x, y;
        std::vector<Dot> dots;  // on a picture of 0
        int red;
    } cases[] = {
        {"centre weighs 4", 5, 5, {{5, 5, 16}}, (4 * 16 + 8) >> 4},
        {"side weighs 2", 5, 5, {{4, 5, 16}}, (2 * 16 + 8) >> 4},
        {"corner weighs 1", 5, 5, {{6, 6, 40}}, (40 + 8) >> 4},
        {"all nine", 5, 5, {{4, 4, 1}, {5, 4, 2}, {6, 4, 3}, {4, 5, 4}, {5, 5, 5}, {6, 5, 6},
                            {4, 6, 7}, {5, 6, 8}, {6, 6, 9}},
         (1 + 4 + 3 + 8 + 20 + 12 + 7 + 16 + 9 + 8) >> 4},
        {"top row stands in for the one above", 5, 0, {{5, 0, 16}}, (6 * 16 + 8) >> 4},
        {"bottom row stands in for the one below", 5, 199, {{5, 199, 16}}, (6 * 16 + 8) >> 4},
        {"row below row 0 is read", 5, 0, {{5, 1, 16}}, (2 * 16 + 8) >> 4},
        // The pixel before column 0 in memory is the previous row's last one; it is not read.
        {"left edge column repeats", 0, 5, {{0, 5, 16}, {319, 4, 48}}, (6 * 16 + 8) >> 4},
        {"right edge column repeats", 319, 5, {{319, 5, 16}, {0, 6, 48}}, (6 * 16 + 8) >> 4},
        {"first pixel of the picture", 0, 0, {{0, 0, 16}}, (9 * 16 + 8) >> 4},
        {"last pixel of the picture", 319, 199, {{319, 199, 16}}, (9 * 16 + 8) >> 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exactly 64000 bytes, so a read outside the picture is caught by the sanitizer.
        std::vector<uint8_t> pixels(64000, 0);
        for (const Dot& d : c.dots) pixels[d.y * 320 + d.x] = uint8_t(d.value);
        uint8_t out[3];
        blur3x3(c.x, c.y, out, pixels.data(), m);
        // Red alone is compared, since it equals the pixel value; the uniform areas above cover
        // green and blue.
        EXPECT_EQ(out[0], c.red);
    }
}

}  // namespace
}  // namespace kx
