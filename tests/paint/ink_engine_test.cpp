// The ink engine around the new colour: whole operations, spans, the mask, the clip rectangle,
// the soft brush, the preparation brackets and the ink settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/memory.h"
#include "base/messages.h"
#include "paint/ink.h"
#include "paint_fixture.h"
#include "raster/steppers.h"
#include "ui/view/overlay.h"
#include "ui/view/zoom.h"

namespace kx {
namespace {

using test::kBackground;
using test::kColor;
using test::kKey;

using InkEngine = test::PaintTest;

// The first dot already changes the live pixel, so an ink reading the live picture would turn it
// back on the second pass. Reading the undo screen, both passes compute the same kBackground ^
// kColor.
TEST_F(InkEngine, XorReadsTheUndoScreenSoOneOperationNeverBuildsUp) {
    use_ink(kInkXor);
    auto draw_line_twice = [] {
        ASSERT_TRUE(ink_begin());
        line_points(10, 10, 60, 30, ink_dot);
        line_points(10, 10, 60, 30, ink_dot);
        ink_end();
    };
    auto before = test::display_pixels();
    draw_line_twice();
    EXPECT_EQ(live(10, 10), kBackground ^ kColor) << "twice in one operation is once";
    EXPECT_EQ(live(60, 30), kBackground ^ kColor);
    EXPECT_NE(test::display_pixels(), before);
    // Makes the drawn line the base of the next operation. Without it the second run would again
    // start from the plain background and give kBackground ^ kColor instead of the old picture.
    save_undo();  // the next operation
    draw_line_twice();
    EXPECT_EQ(test::display_pixels(), before) << "a second operation restores the picture";
}

// When row 42 is painted, the inside of row 41 is already the key colour. Row 42 must still be
// hollowed, so what this operation has painted does not count as a new edge.
TEST_F(InkEngine, HollowOnAFilledBoxLeavesItsOutline) {
    put_box(40, 40, 59, 49, 60);
    use_ink(kInkHollow);
    ASSERT_TRUE(ink_begin());
    for (int y = 40; y <= 49; ++y) ink_span(y, 40, 59);
    ink_end();
    for (int y = 40; y <= 49; ++y) {
        for (int x = 40; x <= 59; ++x) {
            bool border = x == 40 || x == 59 || y == 40 || y == 49;
            ASSERT_EQ(live(x, y), border ? 60 : kKey) << x << "," << y;
        }
    }
}

TEST_F(InkEngine, VGradOverAHundredRowBoxRunsThroughTheCluster) {
    test::set_cluster(150, 10);
    use_ink(kInkVGrad);
    // A single span does not tell where the painted area begins and ends vertically, so the bounds
    // are set before drawing. Rows 50..149 make a range of 100.
    grad_bounds(20, 50, 120, 149);
    ASSERT_TRUE(ink_begin());
    for (int y = 50; y <= 149; ++y) ink_span(y, 20, 120);
    ink_end();
    for (int x = 20; x <= 120; ++x) {
        ASSERT_EQ(live(x, 50), 150) << x;
        ASSERT_EQ(live(x, 149), 159) << x;
    }
    // Row 100 is position 50 of 100. Ten colours have nine steps between them, so the index is (50
    // * 9 + 50) / 100 = 5 and the colour 155; adding half the range makes the division round to
    // nearest.
    EXPECT_EQ(live(70, 100), 150 + (50 * 9 + 50) / 100);
}

TEST_F(InkEngine, GradientPositionsAndRanges) {
    test::set_cluster(150, 10);
    // 33 lies outside the cluster's 150..159, so the fallback cannot be mistaken for a gradient
    // colour.
    settings.set(field::grad_fallback, 33);
    use_ink(kInkVGrad);
    struct Case {
        const char* what;
        int pos, range, expected;
    } cases[] = {
        {"an empty range paints the fallback colour", 0, 0, 33},
        {"a position before the range is its first colour", -20, 100, 150},
        {"a position beyond the range is its last colour", 250, 100, 159},
        {"the middle rounds to nearest", 50, 100, 155},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grad_pick(c.pos, c.range, 0, 0), c.expected) << c.what;
    }
}

// Row 90 is at least 10 pixels from the centre (100, 100), so its pixels all lie outside a radius
// of 1 and take the cluster's first colour. A range of 0 would make grad_pick return the fallback
// colour instead.
TEST_F(InkEngine, RGradRadiusZeroIsTakenAsOne) {
    test::set_cluster(150, 10);
    settings.set(field::rgrad_x, 100);
    settings.set(field::rgrad_y, 100);
    settings.set(field::rgrad_radius, 0);
    use_ink(kInkRGrad);
    ASSERT_TRUE(ink_begin());
    ink_span(90, 80, 120);
    ink_end();
    for (int x = 80; x <= 120; ++x) ASSERT_EQ(live(x, 90), 150) << x;
}

TEST_F(InkEngine, LGradTakesEachSpanAsItsBounds) {
    test::set_cluster(150, 10);
    use_ink(kInkLGrad);
    ASSERT_TRUE(ink_begin());
    ink_span(10, 100, 109);  // ten pixels over the ten colours, rounded to nearest
    ink_span(11, -50, 400);  // clamped to the screen
    ink_end();
    // Pixel i takes index (i * 9 + 5) / 10. Pixel 5 gives 50 / 10 = 5 and pixel 6 gives 59 / 10 =
    // 5, hence the repeated 155; pixel 9 gives 86 / 10 = 8, so a span this short stops at 158 and
    // never reaches 159.
    const int expected[10] = {150, 151, 152, 153, 154, 155, 155, 156, 157, 158};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(live(100 + i, 10), expected[i]) << i;
    // The bounds left behind are those of the last span after clamping. The gradient is thus
    // spread over the 320 visible pixels, not over -50..400, and both screen edges get the end
    // colours.
    EXPECT_EQ(grad_bounds().left, 0);
    EXPECT_EQ(grad_bounds().right, 319);
    EXPECT_EQ(grad_bounds().width, 320);
    EXPECT_EQ(live(0, 11), 150);
    EXPECT_EQ(live(319, 11), 159);
}

TEST_F(InkEngine, SpansOffTheScreenDrawNothingAndOthersAreClamped) {
    use_ink(kInkOpaque);
    auto before = test::display_pixels();
    // One span for each way of missing the screen: above, below, right and left. The row has to be
    // checked as well as the columns, since row -1 or 200 would address memory outside the 320 by
    // 200 picture.
    ink_span(-1, 0, 319);
    ink_span(200, 0, 319);
    ink_span(50, 320, 400);
    ink_span(50, -40, -1);
    EXPECT_EQ(test::display_pixels(), before);
    ink_span(60, -40, 3);
    ink_span(61, 316, 500);
    for (int x = 0; x <= 3; ++x) EXPECT_EQ(live(x, 60), kColor);
    EXPECT_EQ(live(4, 60), kBackground);
    for (int x = 316; x <= 319; ++x) EXPECT_EQ(live(x, 61), kColor);
    EXPECT_EQ(live(315, 61), kBackground);
}

// The plain-colour span is set in stores of several sizes: every length and start paints its
// own pixels and not one beside them.
TEST_F(InkEngine, PlainSpansOfEveryLengthPaintExactlyTheirPixels) {
    use_ink(kInkOpaque);
    constexpr int kLongLengths[] = {63, 64, 65, 127, 255, 319, 320};
    std::vector<int> lengths;
    for (int n = 1; n <= 40; ++n) lengths.push_back(n);
    lengths.insert(lengths.end(), std::begin(kLongLengths), std::end(kLongLengths));
    for (int n : lengths) {
        // The small starts vary the alignment of the first store, and 320 - n makes the span end
        // exactly at the right edge.
        for (int from : {0, 1, 3, 7, 320 - n}) {
            if (from < 0 || from + n > 320) continue;
            // Clears the row before each span, so pixels left by an earlier length cannot hide a
            // gap in this one.
            std::memset(display_screen.pixels + 320 * 70, kBackground, 320);
            ink_span(70, from, from + n - 1);
            for (int x = 0; x < 320; ++x) {
                const bool inside = x >= from && x < from + n;
                ASSERT_EQ(live(x, 70), inside ? kColor : kBackground)
                    << "length " << n << " from " << from << " at " << x;
            }
            // Rows follow each other in memory, so these two pixels are the bytes directly before
            // and after row 70, where a store that is too wide would land.
            EXPECT_EQ(live(319, 69), kBackground);
            EXPECT_EQ(live(0, 71), kBackground);
        }
    }
}

// Every ink, opaque or not, must honour the mask and the clip rectangle in dots and spans.
TEST_F(InkEngine, MaskAndClipStopEveryInk) {
    for (int ink : {int(kInkOpaque), int(kInkGlass), int(kInkXor)}) {
        SCOPED_TRACE(ink);
        fill_picture(kBackground);
        make_mask();
        use_ink(ink, 100);
        // The mask has one bit per pixel, 40 bytes to a row, with the leftmost pixel in the
        // highest bit. For (10, 50) that is byte 2001 and bit 0x80 >> 2 = 0x20.
        mask[50 * 40 + 10 / 8] |= 0x80 >> (10 % 8);  // protects (10, 50)
        settings.set(field::mask_use, 1);
        ASSERT_TRUE(ink_begin());
        ink_span(50, 8, 12);
        ink_dot(10, 50);
        ink_end();
        EXPECT_EQ(live(10, 50), kBackground) << "a set mask bit protects its pixel";
        EXPECT_NE(live(9, 50), kBackground);
        EXPECT_NE(live(11, 50), kBackground);

        settings.set(field::mask_use, 0);
        settings.set(field::mask_create, 1);
        // The right and bottom edges are exclusive: columns and rows 100..109 can be painted, 110
        // cannot. The span 90..120 below is therefore cut to 100..109.
        set_clip_rect(100, 100, 110, 110);
        ASSERT_TRUE(ink_begin());
        ink_dot(99, 105);
        ink_dot(110, 105);
        ink_dot(105, 110);
        ink_span(105, 90, 120);
        ink_end();
        EXPECT_EQ(live(99, 105), kBackground) << "outside the clip rectangle";
        EXPECT_FALSE(mask_bit(99, 105)) << "a clipped dot leaves the mask alone";
        EXPECT_FALSE(mask_bit(110, 105));
        EXPECT_FALSE(mask_bit(105, 110));
        for (int x = 100; x < 110; ++x) {
            EXPECT_NE(live(x, 105), kBackground) << x;
            EXPECT_TRUE(mask_bit(x, 105)) << "a mask being made records every dot";
        }
        EXPECT_EQ(live(110, 105), kBackground);
        // Has to be undone before the next ink's turn, whose first half draws on row 50, outside
        // this rectangle.
        reset_clip_rect();
        settings.set(field::mask_create, 0);
    }
}

// Tile takes its colours from the cel, and here every cel pixel is the key colour, so the ink has
// nothing to paint. The mask records where the brush went, not whether the picture changed.
TEST_F(InkEngine, MaskCreateRecordsADotTheInkSkips) {
    cel = screen_create(4, 4);
    ASSERT_NE(cel, nullptr);
    cel->x = 0;
    cel->y = 0;
    test::fill_test_cmap(*cel->cmap);
    std::memset(cel->pixels, kKey, 16);
    make_mask();
    settings.set(field::mask_create, 1);
    settings.set(field::key_mode, 1);
    use_ink(kInkTile);
    ASSERT_TRUE(ink_begin());
    ink_dot(30, 30);
    ink_end();
    EXPECT_EQ(live(30, 30), kBackground) << "the key colour of the cel is not painted";
    EXPECT_TRUE(mask_bit(30, 30));
    screen_free(cel);
    // Other code reaches the cel through this global, which must not keep pointing at the freed
    // screen.
    cel = nullptr;
}

TEST_F(InkEngine, SoftBrushBlendsWithTheLivePicture) {
    IndexFitTable table{};
    // The background (20, 0, 32) half way to the current colour (36, 20, 32) is (28, 10, 32),
    // whose nearest entry (a tie between green 0 and 20) is the lower index, 28.
    use_ink(kInkOpaque);
    // The table is filled as colours are met, indexed by the picture's colour alone. Its entries
    // therefore hold only for one current colour and one percentage.
    set_soft_brush(50, &table);
    ink_span(30, 10, 12);
    // Drops the brush's pointer to the local table and returns to hard painting before the next
    // ink is set up.
    set_soft_brush(0, nullptr);
    for (int x = 10; x <= 12; ++x) EXPECT_EQ(live(x, 30), 28);
    EXPECT_TRUE(table[kBackground].valid);
    EXPECT_EQ(table[kBackground].color, 28);

    // Any other ink blends its own new colour the same way, through the RGB cache.
    use_ink(kInkXor);
    ASSERT_TRUE(ink_begin());
    ASSERT_TRUE(ensure_rgb_cache());
    set_soft_brush(100, nullptr);
    ink_dot(40, 40);
    set_soft_brush(0, nullptr);
    ink_end();
    EXPECT_EQ(live(40, 40), kBackground ^ kColor) << "100 percent is the ink's colour";
}

// Red equals the index for the colours used here. Half way from 0 to 63 is 31.5, rounded to 32.
// Glaze blends its second dot with that result, (32 + 63) / 2 = 47.5, rounded to 48, while Glass
// does not see its own first dot.
TEST_F(InkEngine, GlazeBuildsUpWithinAnOperationAndGlassDoesNot) {
    for (int ink : {int(kInkGlass), int(kInkGlaze)}) {
        fill_picture(0);                  // (0, 0, 32)
        settings.set(field::ccolor, 63);  // (63, 0, 32)
        use_ink(ink, 50);
        ASSERT_TRUE(ink_begin());
        ink_dot(5, 5);
        uint8_t once = live(5, 5);
        ink_dot(5, 5);
        ink_end();
        EXPECT_EQ(once, 32);
        EXPECT_EQ(live(5, 5), ink == kInkGlass ? 32 : 48) << "ink " << ink;
    }
}

TEST_F(InkEngine, BeginAndEndNestAndOnlyTheOutermostPairActs) {
    use_ink(kInkSoften);
    uint32_t before = mem_allocated_blocks();
    ASSERT_TRUE(ink_begin());
    uint32_t prepared = mem_allocated_blocks();
    EXPECT_GT(prepared, before) << "Soften needs the RGB fit cache";
    ASSERT_TRUE(ink_begin());
    // The inner begin must not allocate a second set of tables, because the single outermost end
    // has to bring the block count back to where it began.
    EXPECT_EQ(mem_allocated_blocks(), prepared);
    ink_end();
    EXPECT_TRUE(ink_prepared());
    ink_end();
    EXPECT_FALSE(ink_prepared());
    EXPECT_EQ(mem_allocated_blocks(), before);
    ink_end();  // one too many is ignored
    EXPECT_EQ(mem_allocated_blocks(), before);
}

TEST_F(InkEngine, BeginFailsWhenItsTablesCannotBeHad) {
    use_ink(kInkSoften);
    // Large blocks use up most of the memory and 16-byte blocks then fill the remaining gaps, so
    // even a small request fails. The pointers are kept to give everything back at the end.
    std::vector<void*> taken;
    while (void* block = mem_alloc(16384)) taken.push_back(block);
    while (void* block = mem_alloc(16)) taken.push_back(block);
    // Cleared only after the memory has been filled, so the message checked below comes from
    // ink_begin.
    clear_message_log();
    EXPECT_FALSE(ink_begin());
    EXPECT_FALSE(ink_prepared());
    ASSERT_FALSE(message_log().empty());
    EXPECT_EQ(message_log().back(), "Out of Memory");
    use_ink(kInkOpaque);
    EXPECT_TRUE(ink_begin()) << "Opaque needs no table";
    ink_end();
    for (void* block : taken) mem_free(block);
}

TEST_F(InkEngine, InkSelectKeepsEachInksStrengthAndDither) {
    use_ink(kInkGlass, 70, true);
    // Selecting an ink first stores the strength and dither of the one being left, then loads
    // those of the new one. Both share a value: the strength in the low seven bits and dither in
    // 0x80, so 70 with dither is stored as 198.
    ink_select(kInkJumble);
    EXPECT_EQ(settings.get(ink_strengths_entry(kInkGlass)), 70 | 0x80);
    EXPECT_EQ(settings.get(field::ink_strength), 3) << "Jumble's default strength";
    EXPECT_EQ(settings.get(field::dither), 0);
    // The next ink_select files the strength under the ink named here, so the 9 has to end up in
    // Jumble's entry and not in Glass's.
    settings.set(field::ink, kInkJumble);
    settings.set(field::ink_strength, 9);
    ink_select(kInkGlass);
    EXPECT_EQ(settings.get(ink_strengths_entry(kInkJumble)), 9);
    EXPECT_EQ(settings.get(field::ink_strength), 70);
    EXPECT_EQ(settings.get(field::dither), 1);
}

TEST_F(InkEngine, CycleDrawStepsThroughTheClusterAndRetintsGlass) {
    test::set_cluster(150, 3);
    settings.set(field::cycle_index, 1);
    use_ink(kInkGlass, 100);
    ASSERT_TRUE(ink_begin());
    // The index goes from 1 to 2, giving 150 + 2 = 152. The second call below would reach 3, the
    // cluster's size, and wraps to 0 and colour 150.
    next_cycle_color();
    EXPECT_EQ(settings.get(field::cycle_index), 2);
    EXPECT_EQ(settings.get(field::ccolor), 152);
    ink_dot(1, 1);
    EXPECT_EQ(live(1, 1), 152) << "the tint follows the new colour";
    next_cycle_color();
    EXPECT_EQ(settings.get(field::cycle_index), 0);
    EXPECT_EQ(settings.get(field::ccolor), 150);
    // Changing the tint in mid-operation leaves the bracket open and adds no nesting level, so the
    // one ink_end below still closes it.
    EXPECT_TRUE(ink_prepared());
    ink_end();
    EXPECT_FALSE(ink_prepared());
}

// Rows a menu covers still belong to the picture: a span there paints the menu's saved rows
// and leaves the menu on the display, whether it goes down as one run or dot by dot.
TEST_F(InkEngine, SpansUnderAMenuPaintThePictureNotTheMenu) {
    // Eleven rows, as the menu's last row, 110, is included. Picture row 105 is found at row 5 of
    // this buffer while the menu is up.
    std::vector<uint8_t> saved(320 * 11, kBackground);
    set_drawn_menus({nullptr, 0, 0, saved.data(), 100, 10});  // display rows 100..110
    rebuild_overlay();
    std::memset(display_screen.pixels + 100 * 320, 3, 320 * 11);  // the menu as drawn
    for (int ink : {int(kInkOpaque), int(kInkXor)}) {
        SCOPED_TRACE(ink);
        use_ink(ink);
        ASSERT_TRUE(ink_begin());
        ink_span(105, 10, 20);
        ink_end();
        uint8_t want = ink == kInkOpaque ? kColor : uint8_t(kBackground ^ kColor);
        for (int x = 10; x <= 20; ++x) ASSERT_EQ(picture_get(x, 105), want) << x;
        EXPECT_EQ(picture_get(21, 105), kBackground);
        EXPECT_EQ(display_screen.pixels[105 * 320 + 15], 3) << "the menu stays on the display";
        // Takes the Opaque pixels out of the saved rows, so the Xor turn starts from the same
        // background.
        std::fill(saved.begin(), saved.end(), kBackground);
    }
    // The menu entry points into the local buffer, so it has to be withdrawn before the buffer
    // goes away.
    set_drawn_menus({});
    rebuild_overlay();
}

TEST_F(InkEngine, AZoomedDotAlsoReachesTheMagnifiedView) {
    settings.set(field::zoom_x, 0);
    settings.set(field::zoom_y, 0);
    settings.set(field::zoom_on, 1);
    zoom_startup();
    ASSERT_TRUE(zoom_is_on());
    use_ink(kInkOpaque);
    ink_dot(3, 2);
    ink_span(5, 0, 2);
    EXPECT_EQ(picture_get(3, 2), kColor);
    // With the zoom origin at (0, 0), picture pixel (x, y) becomes a block whose top left corner
    // is (x * s, y * s) on the display. At a scale of 4, for example, the dot at (3, 2) would show
    // from (12, 8).
    int s = zoom_window().scale;
    EXPECT_EQ(display_screen.pixels[(2 * s) * 320 + 3 * s], kColor);
    EXPECT_EQ(display_screen.pixels[(5 * s) * 320 + 2 * s], kColor);
    // Turns the zoom off again, so the magnified view does not stay on after this test.
    zoom_toggle();
}

}  // namespace
}  // namespace kx
