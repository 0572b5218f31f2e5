/*
 * Drives the HOME button through scripted mouse input and checks where the control panel ends up
 * and what the display shows. The fixture installs the panel, with or without a menu bar, and
 * draws it; a press then goes through panel_click to the button's handler, which reads the rest of
 * the queued script itself. A left press starts a drag that a second press ends, while a right
 * press sends the panel straight to the corner.
 */
#include "ui/widgets/home.h"

#include <gtest/gtest.h>

#include <algorithm>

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
using test::see_test_bar;

// The control panel at the bottom with its HOME button and one more control.
struct HomeControl {
    Button other{.x = 43, .y = 168, .w = 38, .h = 8, .label = "DRAW", .see = see_rounded};
    // The links point at members of this same object, so a copied HomeControl would still lead to
    // the buttons of its source.
    Button home{.next = &other,
                .x = 3,
                .y = 168,
                .w = 36,
                .h = 8,
                .label = "HOME",
                .see = see_home,
                .feel = home_drag,
                .right_feel = home_to_corner};
    Button root{.children = &home, .x = 0, .y = 165, .w = 319, .h = 34, .see = see_group};
};

class Home : public test::WidgetTest {
  protected:
    HomeControl panel;
    PullMenu bar{.x = 0, .y = 0, .w = 320, .h = 8, .see = see_test_bar};

    void show(bool with_bar) {
        set_program_menus(with_bar ? &bar : nullptr, &panel.root);
        show_menus();
    }
    // A left press on HOME, then the pointer moved by dy, then a press of `ending`.
    void drag(int dy, int ending) {
        // The press lands on HOME only while the root is at row 165, which puts the button on rows
        // 168 to 176. The queued release, move and second press have to be in place before
        // panel_click, because the drag consumes them inside that call.
        press_now(10, 170, kMouseLeft);
        headless::queue_buttons(0);
        headless::queue_move(10, 170 + dy);
        headless::queue_buttons(ending);
        headless::queue_buttons(0);
        ASSERT_TRUE(panel_click(current_panel()));
    }
};

TEST_F(Home, ALeftPressPlacesThePanelWithinItsLimits) {
    struct Case {
        bool with_bar;
        int dy, y;
    } cases[] = {
        {true, -100, 65},
        {true, -170, 8},   // stops at the bar's bottom
        {false, -170, 0},  // without a bar, at the top row
        {true, 30, 165},   // its bottom stays on row 199
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << c.dy << (c.with_bar ? " with bar" : ""));
        // The previous case left the panel elsewhere, so it goes back to row 165 while no menus
        // are drawn.
        tree_move(&panel.root, 0, 165 - panel.root.y);
        show(c.with_bar);
        drag(c.dy, kMouseLeft);
        EXPECT_EQ(panel.root.y, c.y);
        EXPECT_EQ(panel.other.y, c.y + 3) << "the panel's controls move with it";
        EXPECT_EQ(drawn_menus().panel_y, c.y);
        EXPECT_EQ(at(0, c.y), mc(1)) << "the panel is drawn at its new place";
        EXPECT_EQ(menus_shown_depth(), 1);
        // Besides exposing the picture for the comparison, this brings the depth back to 0, so the
        // next show starts level.
        hide_menus();
        EXPECT_EQ(display_pixels(), picture) << "the drag leaves nothing behind";
    }
}

TEST_F(Home, TheOutlineFollowsThePointer) {
    show(true);
    record_polls();
    drag(-100, kMouseLeft);
    // Row 65 is 165 - 100, the top edge at the dragged position. One snapshot with only colours 0
    // and 2 along it is enough; the placed panel has its frame in colour 1 there.
    const bool outlined = std::any_of(test::poll_snapshots().begin(), test::poll_snapshots().end(),
                                      [](const test::Shot& s) {
                                          for (int x = 20; x < 300; ++x) {
                                              uint8_t p = s.pixels[65 * 320 + x];
                                              if (p != mc(0) && p != mc(2)) return false;
                                          }
                                          return true;
                                      });
    EXPECT_TRUE(outlined);
}

TEST_F(Home, ARightPressDuringTheDragLeavesThePanelWhereItWas) {
    show(true);
    const test::DisplayPixels shown = display_pixels();
    drag(-100, kMouseRight);
    EXPECT_EQ(panel.root.y, 165);
    EXPECT_EQ(display_pixels(), shown);
}

TEST_F(Home, ARightClickSendsThePanelToTheBottomRight) {
    tree_move(&panel.root, 0, -100);
    // At full size the panel would have no room to move right; at 100 by 30 its corner goes to
    // (219, 169), and HOME keeps its offset of 3.
    panel.root.w = 100;
    panel.root.h = 30;
    show(true);
    press_now(10, 70, kMouseRight);
    ASSERT_TRUE(panel_click(current_panel()));
    EXPECT_EQ(panel.root.x, 219);
    EXPECT_EQ(panel.root.y, 169);
    EXPECT_EQ(panel.home.x, 222);
    EXPECT_EQ(panel.home.y, 172);
    EXPECT_EQ(at(319, 199), mc(1));
}

}  // namespace
}  // namespace kx
