/*
 * Checks a slider in three ways: the knob's computed rectangle and text, the pixels it leaves on
 * the display, and its answer to scripted mouse input. A SliderData ties the range, the shown
 * offset and a callback to an int16_t owned by the test. The input tests queue the whole mouse
 * script first and then call feel_slider, so results are read afterwards from that value and the
 * callback's count.
 */
#include "ui/dialogs/slider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "color/menu_colors.h"
#include "dialog_fixture.h"
#include "raster/screen.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// The number dialog's slider: 145 wide (a track of 119), 10 high.
Button slider_button(SliderData& data) {
    Button b{nullptr, nullptr, 87, 96, 145, 10};
    // The button holds a pointer, so data must outlive the returned button.
    b.data = &data;
    b.see = see_slider;
    b.feel = feel_slider;
    return b;
}

TEST(SliderKnob, PlacedAlongTheTrackAndWideEnoughForItsText) {
    struct Case {
        const char* name;
        int16_t min, max, value, offset;
        int x, w;
        const char* text;
    };
    // The knob is 6 pixels wide per character, or wider when few values share the track, and its
    // left edge moves over the rest. For 50 of 0 to 100: 119 - 12 = 107, 107 * 50 / 100 = 53, and
    // the track starts at 100, so x is 153. For 2 of 0 to 3: 89 * 2 / 3 = 59, so x is 159. A value
    // out of range holds the knob at an end but keeps its own text.
    for (const Case& c : {
             Case{"middle", 0, 100, 50, 0, 153, 12, "50"},
             Case{"at the start", 0, 100, 0, 0, 100, 6, "0"},
             Case{"at the end", 0, 100, 100, 0, 201, 18, "100"},
             Case{"beyond the end stays at the end", 0, 100, 250, 0, 201, 18, "250"},
             Case{"below the start stays at the start", 10, 20, -5, 0, 100, 12, "-5"},
             Case{"a few values give a wide knob", 0, 3, 2, 0, 159, 30, "2"},
             Case{"shown one-based", 0, 9, 0, 1, 100, 11, "1"},
             Case{"one value fills the track", 7, 7, 7, 0, 100, 119, "7"},
             Case{"a max below the min", 5, 3, 4, 0, 100, 119, "4"},
         }) {
        SCOPED_TRACE(c.name);
        int16_t value = c.value;
        SliderData data{c.min, c.max, Var16(&value), c.offset, nullptr};
        const Button b = slider_button(data);
        const SliderKnob k = slider_knob(&b);
        EXPECT_EQ(k.x, c.x);
        EXPECT_EQ(k.w, c.w);
        EXPECT_EQ(k.y, 98);
        EXPECT_EQ(k.h, 6);
        EXPECT_EQ(k.text, c.text);
    }
}

// The value reads when its digits stand on knob colour with a pixel of it all round: the ring
// around the knob colour's bounding box inside the track is knob colour, the digits inside it.
void expect_value_reads(const Button& b, const char* what) {
    const uint8_t knob = menu_color(0), text = menu_color(2);
    // The box starts inside out, so when no knob pixel is found x0 stays above x1 and the
    // assertion stops the helper.
    int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
    for (int y = b.y + 1; y < b.y + b.h; ++y) {
        for (int x = b.x + 11; x < b.x + b.w - 10; ++x) {
            if (display_screen.pixels[y * 320 + x] != knob) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    ASSERT_LE(x0, x1) << what << ": no knob";
    int digits = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const uint8_t c = display_screen.pixels[y * 320 + x];
            const bool ring = x == x0 || x == x1 || y == y0 || y == y1;
            if (ring) {
                EXPECT_EQ(c, knob) << what << " at " << x << "," << y;
            }
            digits += c == text;
        }
    }
    EXPECT_GT(digits, 4) << what << ": the digits are drawn";
}

using SliderLook = test::DialogTest;

TEST_F(SliderLook, ValuesReadAtEitherHeightAndAnyPlace) {
    struct Case {
        const char* what;
        int16_t h, min, max, value, offset;
    };
    for (const Case& c : {
             Case{"the start, 10 high", 10, 0, 100, 0, 0},
             Case{"the middle, 10 high", 10, 0, 100, 50, 0},
             Case{"the end, 10 high", 10, 0, 63, 63, 0},
             Case{"a minus sign", 10, -20, 20, -20, 0},
             Case{"the start, 8 high", 8, 0, 120, 5, 0},
             Case{"the end, 8 high", 8, 0, 120, 120, 0},
             Case{"a wide knob, 8 high", 8, 0, 3, 1, 1},
         }) {
        SCOPED_TRACE(c.what);
        int16_t value = c.value;
        SliderData data{c.min, c.max, Var16(&value), c.offset, nullptr};
        Button b{nullptr, nullptr, 87, 96, 145, c.h};
        b.data = &data;
        // Both ways of drawing must pass the same pixel check, at either height.
        for (ButtonFn see : {see_slider, see_slider_plain}) {
            see(&b);
            expect_value_reads(b, c.what);
        }
    }
}

int changes = 0;
void count_change() {
    ++changes;
}

class SliderTest : public test::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        changes = 0;
        redraw(&slider);
    }
    int16_t value = 5;
    // The slider points at data and data at value, so a test sees what the slider wrote by reading
    // value.
    SliderData data{0, 100, Var16(&value), 0, count_change};
    Button slider = slider_button(data);
};

TEST_F(SliderTest, DraggingTheKnobFollowsThePointerWithinTheRange) {
    press_at(160, 101);  // p = 60 of 119: 60 x 101 / 119
    // Left of the track gives the min and right of it the max. The move to 301 maps to 100 again,
    // so the callback stays silent.
    headless::queue_move(10, 101);
    headless::queue_move(300, 101);
    headless::queue_move(301, 101);
    headless::queue_buttons(0);
    headless::queue_move(100, 101);  // after the release: no longer followed
    feel_slider(&slider);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(changes, 3);  // 50, 0, 100; the last move changed nothing
}

TEST_F(SliderTest, ArrowsStepByOneAndStopAtTheEnds) {
    struct Case {
        const char* name;
        int16_t start;
        int x;
        int16_t after;
        int changes;
    };
    for (const Case& c : {
             Case{"left arrow", 5, 92, 4, 1},
             Case{"right arrow", 5, 227, 6, 1},
             Case{"left arrow at the min", 0, 87, 0, 0},
             Case{"right arrow at the max", 100, 232, 100, 0},
         }) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the value and the count are put back before each press.
        value = c.start;
        changes = 0;
        press_at(c.x, 101);
        headless::queue_buttons(0);
        feel_slider(&slider);
        EXPECT_EQ(value, c.after);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(SliderTest, HoldingAnArrowRepeatsTheStep) {
    press_at(227, 101);
    headless::queue_wait(100);
    headless::queue_buttons(0);
    feel_slider(&slider);
    // A single step from 5 gives 6, so a value above 7 needs at least three steps from one press.
    EXPECT_GT(value, 7);
}

}  // namespace
}  // namespace kx
