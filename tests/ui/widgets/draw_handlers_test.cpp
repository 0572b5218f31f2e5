#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "base/settings.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menu_text.h"
#include "ui/widgets/panel.h"
#include "widgets_fixture.h"

namespace kx {
namespace {

using test::mc;

constexpr int kPicture = -1;  // the pixel is left as the picture had it
constexpr int kCurrent = -2;  // the current drawing colour

// The button of every case: (10, 20) covering 14 by 9 pixels. Its label's cell row 0 lies on
// display row 22; "A" and "8" both start that row with a pixel in their cell's second column.
constexpr int kX = 10, kY = 20, kW = 13, kH = 8;
constexpr int kLabelRow = 22;

enum class Look { normal, selected, disabled };

struct Case {
    const char* name;
    ButtonFn see;
    Look look;
    int label_x;  // the first lit pixel of the label on row 22
    // Expected colours: menu colour index, kPicture or kCurrent.
    int corner;    // (10, 20)
    int beside;    // (11, 20): next to the corner on the top edge
    int edge;      // (15, 20)
    int inner;     // (11, 21): the interior's corner
    int interior;  // (11, 24)
    int label;     // (label_x, 22)
    int before;    // (label_x - 1, 22)
};

const Case kCases[] = {
    {"see_button", see_button, Look::normal, 13, kPicture, 1, 1, 2, 2, 0, 2},
    {"see_button selected", see_button, Look::selected, 13, kPicture, 1, 1, 3, 3, 4, 3},
    {"see_button disabled", see_button, Look::disabled, 13, kPicture, 1, 1, 2, 2, 1, 2},
    {"see_rounded", see_rounded, Look::normal, 13, kPicture, kPicture, 1, 1, 2, 0, 2},
    {"see_rounded selected", see_rounded, Look::selected, 13, kPicture, kPicture, 1, 1, 3, 4, 3},
    {"see_boxed", see_boxed, Look::normal, 13, 1, 1, 1, 2, 2, 0, 2},
    {"see_number", see_number, Look::normal, 13, 1, 1, 1, 2, 2, 0, 2},
    {"see_number_plus_one", see_number_plus_one, Look::normal, 13, 1, 1, 1, 2, 2, 0, 2},
    {"see_text", see_text, Look::normal, 13, 2, 2, 2, 2, 2, 0, 2},
    {"see_label", see_label, Look::normal, 13, kPicture, kPicture, kPicture, kPicture, kPicture, 1,
     kPicture},
    {"see_title", see_title, Look::normal, 13, 1, 1, 1, 1, 1, 2, 1},
    {"see_home", see_home, Look::normal, 13, kPicture, 1, 1, 1, 1, 0, 1},
    {"see_group", see_group, Look::normal, 13, 1, 1, 1, 2, 2, 2, 2},
    {"see_left", see_left, Look::normal, 15, 2, 2, 2, 2, 2, 0, 2},
    {"see_left selected", see_left, Look::selected, 15, 3, 3, 3, 3, 3, 4, 3},
    {"see_value", see_value, Look::normal, 12, 1, 1, 1, 1, 1, 0, 1},
    {"see_value_plus_one", see_value_plus_one, Look::normal, 12, 1, 1, 1, 1, 1, 0, 1},
    {"see_current_colour", see_current_colour, Look::normal, 13, kPicture, 1, 1, kCurrent, kCurrent,
     kCurrent, kCurrent},
    {"see_fill0", see_fill0, Look::normal, 13, 0, 0, 0, 0, 0, 0, 0},
    {"see_fill1", see_fill1, Look::normal, 13, 1, 1, 1, 1, 1, 1, 1},
    {"see_fill2", see_fill2, Look::normal, 13, 2, 2, 2, 2, 2, 2, 2},
    {"see_container", see_container, Look::normal, 13, kPicture, kPicture, kPicture, kPicture,
     kPicture, kPicture, kPicture},
};

class DrawHandlers : public test::WidgetTest {
  protected:
    int16_t group_value = 0;
    Var16 group{&group_value};
    // The number handlers show 88 (the plus-one forms are given 87).
    int16_t number = 88;
    Var16 number_var{&number};

    Button make(const Case& c) {
        Button b{.x = kX, .y = kY, .w = kW, .h = kH, .label = "AB", .see = c.see};
        if (c.see == see_number || c.see == see_value) {
            b.data = &number_var;
        } else if (c.see == see_number_plus_one || c.see == see_value_plus_one) {
            number = 87;
            b.data = &number_var;
        }
        if (c.look == Look::selected) {
            b.group = &group;
            b.identity = 0;
        } else if (c.look == Look::disabled) {
            b.disabled = true;
        }
        return b;
    }

    int expected(int x, int y, int colour) const {
        if (colour == kPicture) return picture[y * 320 + x];
        if (colour == kCurrent) return 200;
        return mc(colour);
    }
};

TEST_F(DrawHandlers, EachDrawsItsFrameFillAndCentredLabel) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::memcpy(display_screen.pixels, picture.data(), 64000);
        Button b = make(c);
        redraw(&b);
        const struct {
            const char* where;
            int x, y, colour;
        } points[] = {
            {"corner", kX, kY, c.corner},
            {"beside the corner", kX + 1, kY, c.beside},
            {"top edge", kX + 5, kY, c.edge},
            {"interior corner", kX + 1, kY + 1, c.inner},
            {"interior", kX + 1, kY + 4, c.interior},
            {"label", c.label_x, kLabelRow, c.label},
            {"before the label", c.label_x - 1, kLabelRow, c.before},
            {"right of the button", kX + kW + 1, kY, kPicture},
            {"below the button", kX, kY + kH + 1, kPicture},
        };
        for (const auto& p : points) {
            EXPECT_EQ(at(p.x, p.y), expected(p.x, p.y, p.colour)) << p.where;
        }
    }
}

// A button over the bottom-right corner of the display draws its visible part only: nothing
// wraps onto the left edge of the next row or runs past the display memory.
TEST_F(DrawHandlers, ButtonsOverTheDisplayEdgeAreClipped) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::memcpy(display_screen.pixels, picture.data(), 64000);
        Button b = make(c);
        b.x = 312;
        b.y = 194;
        redraw(&b);
        for (int y = 0; y < 200; ++y) EXPECT_EQ(at(0, y), picture[y * 320]) << "row " << y;
    }
}

TEST_F(DrawHandlers, IconsSitWithTheirHotSpotOnTheCentre) {
    static constexpr uint8_t kPlus[] = {0x40, 0xE0, 0x40};  // 3 by 3, hot spot in the middle
    static const Icon icon{kPlus, 3, 3, 1, 1};
    const int cx = kX + kW / 2, cy = kY + kH / 2;
    struct IconCase {
        const char* name;
        ButtonFn see;
        int corner, beside_centre;  // (10, 20) and the unlit pixel diagonal to the centre
    } cases[] = {
        {"see_icon", see_icon, kPicture, kPicture},
        {"see_boxed_icon", see_boxed_icon, 1, 2},
        {"see_framed_icon", see_framed_icon, kPicture, 2},
    };
    for (const IconCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::memcpy(display_screen.pixels, picture.data(), 64000);
        Button b{
            .x = kX, .y = kY, .w = kW, .h = kH, .data = const_cast<Icon*>(&icon), .see = c.see};
        redraw(&b);
        for (auto [x, y] :
             {std::pair{cx, cy}, {cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}}) {
            EXPECT_EQ(at(x, y), mc(0)) << x << "," << y;
        }
        EXPECT_EQ(at(cx - 1, cy - 1), expected(cx - 1, cy - 1, c.beside_centre));
        EXPECT_EQ(at(kX, kY), expected(kX, kY, c.corner));
    }
}

// Menu text shows capitals, and the caller's string keeps its own case.
TEST_F(DrawHandlers, MenuTextDrawsCapitalsFromACopy) {
    char text[] = "Ab z";
    draw_menu_text(text, 10, 40, 250);
    draw_menu_text("AB Z", 10, 60, 250);
    EXPECT_STREQ(text, "Ab z");
    int lit = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 10; x < 10 + 24; ++x) {
            ASSERT_EQ(at(x, 40 + y) == 250, at(x, 60 + y) == 250) << x << "," << y;
            lit += at(x, 40 + y) == 250;
        }
    }
    EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace kx
