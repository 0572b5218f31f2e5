// The numbers under the inks: the random sequence, square roots, blends and colour fits.
#include <gtest/gtest.h>

#include "paint/ink.h"
#include "paint_fixture.h"
#include "raster/color_ops.h"

namespace kx {
namespace {

using InkMath = test::PaintTest;

TEST_F(InkMath, Rand16FromSeedZero) {
    set_rand_seed(0);
    // Each doubling drops bit 15; the xor only follows a seed whose bit 15 was clear.
    const uint16_t expected[] = {0x2B41, 0x7DC3, 0xD0C7, 0xA18E, 0x431C};
    for (uint16_t value : expected) EXPECT_EQ(uint16_t(rand16()), value);
}

TEST_F(InkMath, GradientInksRestartTheRandomSequence) {
    for (int ink : {int(kInkVGrad), int(kInkRGrad), int(kInkJumble)}) {
        set_rand_seed(0x1234);
        use_ink(ink);
        ASSERT_TRUE(ink_begin());
        uint16_t first = uint16_t(rand16());
        ink_end();
        if (ink == kInkJumble) {
            EXPECT_NE(first, 0x2B41) << "other inks leave the sequence running";
        } else {
            EXPECT_EQ(first, 0x2B41) << "ink " << ink;
        }
    }
}

TEST_F(InkMath, SquareRootsAndDistances) {
    struct Case {
        int32_t n, root;
    } roots[] = {{-5, 0},
                 {0, 0},
                 {1, 1},
                 {3, 1},
                 {4, 2},
                 {99, 9},
                 {100, 10},
                 {65535, 255},
                 {65536, 256},
                 {2147395600, 46340},
                 {2147483647, 46340}};
    for (const Case& c : roots) EXPECT_EQ(isqrt(c.n), c.root) << c.n;
    EXPECT_EQ(distance(10, 10, 13, 14), 5);
    EXPECT_EQ(distance(13, 14, 10, 10), 5);
    EXPECT_EQ(distance(0, 0, 319, 199), 375);  // 375.98, floored
}

TEST_F(InkMath, BlendRoundsEachComponent) {
    struct Case {
        Rgb a, b;
        int p;
        Rgb out;
    } cases[] = {
        {{0, 0, 0}, {63, 63, 63}, 0, {0, 0, 0}},
        {{0, 0, 0}, {63, 63, 63}, 100, {63, 63, 63}},
        {{0, 10, 1}, {63, 11, 2}, 50, {32, 11, 2}},  // 31.5, 10.5 and 1.5 round up
        {{10, 20, 30}, {20, 40, 60}, 33, {13, 27, 40}},
    };
    for (const Case& c : cases) {
        Rgb out = blend_rgb(c.a, c.b, c.p);
        EXPECT_EQ(out.r, c.out.r);
        EXPECT_EQ(out.g, c.out.g);
        EXPECT_EQ(out.b, c.out.b);
    }
}

// (33, 10, 32) lies between green 0 and green 20; the first fit takes the lower index and
// with dither carries three quarters of the green error, 7, into the next fit.
TEST_F(InkMath, DitherCarriesTheErrorAlongTheDots) {
    const Rgb between{33, 10, 32};
    for (bool dither : {false, true}) {
        use_ink(kInkSoften, 50, dither);
        ASSERT_TRUE(ink_begin());
        EXPECT_EQ(nearest(between), 33);
        EXPECT_EQ(nearest(between), dither ? 64 + 33 : 33) << "dither " << dither;
        ink_end();
    }
}

TEST_F(InkMath, DitherCarryIsClearedWithEachNewCache) {
    use_ink(kInkSoften, 50, true);
    ASSERT_TRUE(ink_begin());
    nearest(Rgb{33, 10, 32});
    ink_end();
    ASSERT_TRUE(ink_begin());
    EXPECT_EQ(nearest(Rgb{33, 10, 32}), 33) << "no error left over from the last operation";
    ink_end();
}

TEST_F(InkMath, FitsFollowTheCurrentColourMap) {
    ColorMap other;
    for (int i = 0; i < 256; ++i) {
        Rgb c = test::test_rgb(255 - i);
        other.rgb[size_t(3 * i)] = c.r;
        other.rgb[size_t(3 * i + 1)] = c.g;
        other.rgb[size_t(3 * i + 2)] = c.b;
    }
    for (bool dither : {false, true}) {
        use_ink(kInkTile, 50, dither);
        ASSERT_TRUE(ink_begin());
        EXPECT_EQ(fit_index(other.rgb.data(), 3), 252);
        EXPECT_EQ(fit_index(other.rgb.data(), 3), 252) << "the cached fit";
        ink_end();
    }
    // A palette change between operations is seen by the next one.
    test::fill_test_cmap(*display_screen.cmap);
    display_screen.cmap->rgb[3 * 252] = 0;
    display_screen.cmap->rgb[3 * 252 + 1] = 0;
    display_screen.cmap->rgb[3 * 252 + 2] = 0;
    use_ink(kInkTile);
    ASSERT_TRUE(ink_begin());
    EXPECT_NE(fit_index(other.rgb.data(), 3), 252);
    ink_end();
}

// Inside an operation the fits search a copy of the colour map made for speed; they must agree
// with the plain search everywhere, ties to the lowest index included.
TEST_F(InkMath, FitsInsideAnOperationAgreeWithTheFullSearch) {
    uint32_t state = 12345;
    auto next = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % uint32_t(n));
    };
    for (int i = 0; i < 768; ++i) display_screen.cmap->rgb[size_t(i)] = uint8_t(next(8) * 9);
    use_ink(kInkSoften);
    ASSERT_TRUE(ink_begin());
    for (int k = 0; k < 3000; ++k) {
        const uint8_t c[3] = {uint8_t(next(64)), uint8_t(next(64)), uint8_t(next(64))};
        ASSERT_EQ(nearest(Rgb{c[0], c[1], c[2]}), closest_color(c, *display_screen.cmap, 256))
            << int(c[0]) << " " << int(c[1]) << " " << int(c[2]);
    }
    ink_end();
}

}  // namespace
}  // namespace kx
