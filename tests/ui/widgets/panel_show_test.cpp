/*
 * Checks that panels and the menu bar can be drawn over the picture and taken off again without
 * changing it. Some tests call panel_show and hand the block it returns to panel_hide; the others
 * register a bar and panel with set_program_menus, then pair show_menus with hide_menus. Reads
 * through at and display_pixels see the display itself, while picture_get and picture_put reach
 * the picture under the panel.
 */
#include <gtest/gtest.h>

#include "base/memory.h"
#include "ui/menus/pull_menu.h"
#include "ui/view/overlay.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"
#include "widgets_fixture.h"

namespace kx {
namespace {

using test::display_pixels;
using test::mc;
using test::pattern_pixel;
using test::see_test_bar;

// A narrow panel in the middle rows, (100, 60) covering 51 by 21 pixels, with one button.
struct Narrow {
    Button button{.x = 110, .y = 65, .w = 20, .h = 8, .label = "OK", .see = see_button};
    // The root points at this object's own button, so a copy of a Narrow would still point into
    // the original.
    Button root{.children = &button, .x = 100, .y = 60, .w = 50, .h = 20, .see = see_group};
};

class PanelShow : public test::WidgetTest {
  protected:
    Narrow narrow;
    PullMenu bar{.x = 0, .y = 0, .w = 320, .h = 8, .see = see_test_bar};
};

TEST_F(PanelShow, ShowAndHideLeaveThePictureAsItWas) {
    // Counted before the show, so the equal count at the end proves that hiding gave back the
    // saved block.
    const uint32_t blocks = mem_allocated_blocks();
    uint8_t* saved = panel_show(&narrow.root);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(at(100, 60), mc(1));
    EXPECT_EQ(at(99, 60), picture[60 * 320 + 99]);
    // Rows 60 to 80 belong to the panel, since a height of 20 covers 21 rows; row 81 is the first
    // one below it.
    EXPECT_EQ(at(100, 81), picture[81 * 320 + 100]);
    panel_hide(&narrow.root, saved);
    EXPECT_EQ(display_pixels(), picture);
    EXPECT_EQ(mem_allocated_blocks(), blocks);
}

// Panels reaching past the display are drawn and saved where they are on it.
TEST_F(PanelShow, PanelsOverTheDisplayEdgeAreClipped) {
    // The first reaches past the right and bottom edges (250 + 100 and 190 + 30), the second
    // starts left of and above the display.
    const struct { int16_t x, y, w, h; } places[] = {{250, 190, 100, 30}, {-20, -10, 60, 30}};
    for (const auto& p : places) {
        Button root{.x = p.x, .y = p.y, .w = p.w, .h = p.h, .see = see_group};
        uint8_t* saved = panel_show(&root);
        ASSERT_NE(saved, nullptr);
        panel_hide(&root, saved);
        EXPECT_EQ(display_pixels(), picture);
    }
}

// The rows under a drawn panel are kept whole, so the picture beside a narrow panel reads and
// writes its true pixels, and they show once the panel is gone.
TEST_F(PanelShow, PictureAccessUnderANarrowPanelUsesTheTruePixels) {
    set_program_menus(nullptr, &narrow.root);
    show_menus();
    ASSERT_EQ(at(100, 60), mc(1));
    // In order: the panel's top left corner, its button, left of it, right of it on its last row,
    // and its bottom right corner.
    for (auto [x, y] : {std::pair{100, 60}, {120, 67}, {10, 70}, {300, 80}, {150, 80}}) {
        EXPECT_EQ(picture_get(x, y), pattern_pixel(x, y)) << x << "," << y;
    }
    picture_put(10, 70, 99);
    picture_put(120, 67, 98);
    EXPECT_EQ(at(10, 70), pattern_pixel(10, 70)) << "the write goes to the kept row";
    hide_menus();
    EXPECT_EQ(at(10, 70), 99);
    EXPECT_EQ(at(120, 67), 98);
}

TEST_F(PanelShow, OnlyTheOutermostBracketDrawsAndTakesOff) {
    set_program_menus(&bar, &narrow.root);
    show_menus();
    const test::DisplayPixels shown = display_pixels();
    EXPECT_EQ(at(5, 3), mc(2));
    EXPECT_EQ(at(100, 60), mc(1));
    EXPECT_EQ(drawn_menus().bar_h, 8);
    EXPECT_EQ(drawn_menus().panel_y, 60);
    // This inner pair must change nothing; the panel and bar stay until the hide that matches the
    // first show.
    show_menus();
    hide_menus();
    EXPECT_EQ(display_pixels(), shown);
    hide_menus();
    EXPECT_EQ(display_pixels(), picture);
    EXPECT_EQ(drawn_menus().bar_block, nullptr);
    EXPECT_EQ(drawn_menus().panel_block, nullptr);
    EXPECT_FALSE(overlays_present());
}

TEST_F(PanelShow, MenusToggledOffDrawNothing) {
    set_program_menus(&bar, &narrow.root);
    toggle_menus();
    EXPECT_FALSE(menus_toggled_on());
    EXPECT_EQ(current_panel(), nullptr);
    EXPECT_EQ(shown_menu_bar(), nullptr);
    show_menus();
    EXPECT_EQ(display_pixels(), picture);
    hide_menus();
    // Toggling back brings the same bar and panel back without registering them again.
    toggle_menus();
    EXPECT_EQ(current_panel(), &narrow.root);
    EXPECT_EQ(shown_menu_bar(), &bar);
}

}  // namespace
}  // namespace kx
