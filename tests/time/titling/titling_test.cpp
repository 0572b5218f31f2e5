/*
 * Checks titling by comparing the pixels it draws at given fractions of a movement with the same
 * text drawn by the text layout into a separate buffer. The movement, the unit and the text are
 * set first; titling then draws into the display, and its measurements and frame counts are
 * checked against sizes worked out from the built-in font. Settings, display and clip box are
 * shared state, so the fixture sets them up for each test, and the display is cleared before each
 * drawing.
 */
#include "time/titling/titling.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "paint/ink.h"
#include "paint/text/text_fields.h"
#include "raster/scale.h"
#include "time/time_op.h"
#include "time/titling/titling_fields.h"
#include "ui/text/text_layout.h"
#include "ui/view/view_fixture.h"

namespace kx {
namespace {

// Differs from the 0 that clear fills the display with, so text can be told from background.
constexpr uint8_t kColour = 100;

// The built-in font in a window of 60 by 24 pixels at (40, 30): ten characters wide, three
// lines of 8 pixels high.
class Titling : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::start_view_world(kColour));
        settings.set(field::text_x, 40);
        settings.set(field::text_y, 30);
        settings.set(field::text_w, 60);
        settings.set(field::text_h, 24);
        settings.set(field::justify, kJustifyLeft);
        // The clip box do_titling sets.
        set_clip_rect(40, 30, 100, 54);
        clear();
    }
    // The clip box is not part of the fixture and would go on cutting the drawing of later tests.
    void TearDown() override { reset_clip_rect(); }

    // The undo screen gets the same empty picture, so the two screens agree before titling draws.
    static void clear() {
        std::memset(display_screen.pixels, 0, 64000);
        std::memcpy(undo_screen.pixels, display_screen.pixels, 64000);
    }
    static void use(int movement, int unit, const std::string& text) {
        settings.set(field::movement, uint16_t(movement));
        settings.set(field::scroll_unit, uint16_t(unit));
        titling_set_text(text, system_font());
    }
    // The picture titling draws at a fraction, from a clear one.
    static test::DisplayPixels frame_at(int16_t s) {
        clear();
        titling_apply(0, 1, s);
        return test::display_pixels();
    }
    // The text drawn in the window's place by text layout, skipping lines.
    static test::DisplayPixels expected(const std::string& text, int skip, int y = 30, int h = 24,
                                        int justify = kJustifyLeft) {
        std::vector<uint8_t> pixels(64000, 0);
        // A copy of the display's description with its pixels pointed at the local buffer: the
        // expected text is drawn with the same layout while the display keeps what titling drew.
        Screen screen = display_screen;
        screen.pixels = pixels.data();
        draw_text_box(screen, system_font(), text.c_str(), 40, y, 60, h, kColour, plot_on_screen,
                      skip, justify);
        return pixels;
    }
    // Only the window's pixels.
    static test::DisplayPixels in_window(test::DisplayPixels p) {
        // Keeps columns 40 to 99 and rows 30 to 53. Tests lay text out in a box 40 high, more than
        // the window's 24, so that lines cut by its bottom edge are drawn, and trim the rest here.
        for (int i = 0; i < 64000; ++i) {
            const int x = i % 320, y = i / 320;
            if (x < 40 || x >= 100 || y < 30 || y >= 54) p[size_t(i)] = 0;
        }
        return p;
    }
};

// Six lines are twice what the window holds, so scrolling has lines to bring in.
constexpr char kSixLines[] = "one\ntwo\nthree\nfour\nfive\nsix";

TEST_F(Titling, StillDrawsTheSameTextAtEveryFraction) {
    use(kStill, 1, kSixLines);
    const test::DisplayPixels first = frame_at(0);
    EXPECT_EQ(first, in_window(expected(kSixLines, 0, 30, 40)));
    EXPECT_EQ(frame_at(kWholeOp / 3), first);
    EXPECT_EQ(frame_at(kWholeOp), first);
}

TEST_F(Titling, LinesAreJustifiedAsTheSettingSays) {
    for (int justify : {kJustifyLeft, kJustifyRight, kJustifyCentre, kJustifyFill}) {
        settings.set(field::justify, uint16_t(justify));
        use(kStill, 0, "a b c d e f g h");
        EXPECT_EQ(frame_at(0), in_window(expected("a b c d e f g h", 0, 30, 40, justify)))
            << justify;
    }
    // The loop alone would also pass if justification changed nothing in either drawing. This
    // shows that right-justified text really differs from left-justified text.
    settings.set(field::justify, kJustifyRight);
    EXPECT_NE(frame_at(0), in_window(expected("a b c d e f g h", 0, 30, 40, kJustifyLeft)));
}

TEST_F(Titling, ScrollUpByCharacterStepsWholeLinesAndByPixelPartLines) {
    use(kScrollUp, 1, kSixLines);
    EXPECT_EQ(titling_measure().lines, 6);
    // Frame p of a six-frame run gets p / 6 of the movement: line p at the top.
    for (int p = 0; p < 6; ++p) {
        // The last step is 5 / 6, so five lines are skipped and "six" stands alone at the top;
        // this run never reaches the whole movement.
        const int16_t s = rscale(kWholeOp, int16_t(p), 6);
        EXPECT_EQ(frame_at(s), in_window(expected(kSixLines, p, 30, 40))) << p;
    }
    use(kScrollUp, 0, kSixLines);
    // 48 pixels in all: a quarter is 12, line 1 moved up by 4, lines partly shown drawn too.
    EXPECT_EQ(titling_measure().total, 48);
    EXPECT_EQ(frame_at(kWholeOp / 4), in_window(expected(kSixLines, 1, 26, 40)));
}

// The 36 characters fill lines of 10, 10, 10 and 6, one line more than the window shows. At
// fraction 0 the first character is already there.
TEST_F(Titling, TypeOnEndsWithEveryCharacter) {
    use(kTypeOn, 0, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    EXPECT_EQ(titling_measure().window_lines, 3);
    EXPECT_EQ(frame_at(0), expected("A", 0));
    // The last of four lines typed: the first is skipped so the last three show.
    EXPECT_EQ(frame_at(kWholeOp), expected("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1));
}

// The line break becomes a space, which makes five characters of 6 pixels, 30 in all. Halfway is
// 15 pixels: two characters take 12, so drawing starts with the third, 3 pixels left of the window
// at 40 - 3 = 37.
TEST_F(Titling, ScrollAcrossStartsFromTheCharacterThePositionIsIn) {
    use(kScrollAcross, 0, "AB\nCD");
    EXPECT_EQ(titling_text(), "AB CD");
    EXPECT_EQ(titling_measure().total, 30);
    clear();
    titling_apply(0, 1, kWholeOp / 2);  // 15 pixels: 3 into the space after "B"
    test::DisplayPixels want(64000, 0);
    Screen screen = display_screen;
    screen.pixels = want.data();
    draw_string(screen, system_font(), " CD", 37, 30, kColour, plot_on_screen);
    EXPECT_EQ(test::display_pixels(), in_window(want));
}

struct Count {
    const char* name;
    int movement;
    int unit;
    const char* text;
    int32_t frames;
};

// Unit 0 counts pixels and unit 1 characters or lines when scrolling: 6 lines of 8 pixels need 48
// frames, 5 characters of 6 pixels need 30. Typing on takes a frame for each character even with
// unit 0.
TEST_F(Titling, FrameCountsForOneStepAFrame) {
    const Count counts[] = {
        {"scroll up by pixel: the lines' height", kScrollUp, 0, kSixLines, 48},
        {"scroll up by character: the lines", kScrollUp, 1, kSixLines, 6},
        {"scroll across by pixel: the width", kScrollAcross, 0, "AB CD", 30},
        {"scroll across by character: length and a window of spaces", kScrollAcross, 1, "AB CD",
         5 + 10},
        {"type on: the length", kTypeOn, 0, "HELLO", 5},
        {"still: one", kStill, 0, "HELLO", 1},
        {"an empty text: none", kScrollUp, 0, "", 0},
    };
    for (const Count& c : counts) {
        use(c.movement, c.unit, c.text);
        EXPECT_EQ(titling_frames_needed(), c.frames) << c.name;
    }
}

TEST_F(Titling, AFontWithoutHeightOrAnEmptyTextDrawsNothing) {
    // Works on a copy, so the height of 0 does not reach the built-in font used by the other
    // tests.
    Font flat = system_font();
    flat.form_height = 0;
    for (int movement : {kScrollUp, kScrollAcross, kTypeOn, kStill}) {
        // Set directly because the fixture's use function passes the built-in font, and this test
        // needs the flat one.
        settings.set(field::movement, uint16_t(movement));
        titling_set_text("text", flat);
        EXPECT_EQ(titling_frames_needed(), 0) << movement;
        EXPECT_EQ(frame_at(kWholeOp / 2), test::DisplayPixels(64000, 0)) << movement;
        titling_set_text("", system_font());
        EXPECT_EQ(frame_at(kWholeOp), test::DisplayPixels(64000, 0)) << movement;
    }
}

}  // namespace
}  // namespace kx
