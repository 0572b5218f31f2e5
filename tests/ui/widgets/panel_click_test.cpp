#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/widgets/panel.h"
#include "widgets_fixture.h"

namespace kx {
namespace {

using test::handler_log;
using test::log_left;
using test::log_right;
using Log = std::vector<std::string>;

// A panel with two overlapping buttons in one list and a group holding a child:
//   root (0,100) 200 by 60
//   A (10,110) 30 by 10, B (30,110) 30 by 10 (B after A: drawn over it)
//   G (100,110) 60 by 30 holding C (110,120) 10 by 10
struct ClickPanel {
    Button c{.x = 110,
             .y = 120,
             .w = 10,
             .h = 10,
             .label = "C",
             .feel = log_left,
             .right_feel = log_right};
    Button g{.x = 100, .y = 110, .w = 60, .h = 30, .label = "G", .feel = log_left};
    Button b{.x = 30,
             .y = 110,
             .w = 30,
             .h = 10,
             .label = "B",
             .feel = log_left,
             .right_feel = log_right};
    Button a{.x = 10,
             .y = 110,
             .w = 30,
             .h = 10,
             .label = "A",
             .feel = log_left,
             .right_feel = log_right};
    Button root{.x = 0, .y = 100, .w = 200, .h = 60, .label = "ROOT"};
    ClickPanel() {
        a.next = &b;
        b.next = &g;
        g.children = &c;
        root.children = &a;
    }
};

class PanelClick : public test::WidgetTest {
  protected:
    ClickPanel panel;
};

TEST_F(PanelClick, ThePressGoesToTheButtonDrawnLast) {
    struct Case {
        int x, y, buttons;
        bool hit;
        Log log;
    } cases[] = {
        {15, 115, kMouseLeft, true, {"left A"}},
        {35, 115, kMouseLeft, true, {"left B"}},  // the overlap: B is later in the list
        {40, 110, kMouseRight, true, {"right B"}},
        {60, 120, kMouseLeft, true, {"left B"}},   // both ends of a button are on it
        {61, 115, kMouseLeft, true, {}},           // the root without handlers still counts
        {115, 125, kMouseLeft, true, {"left C"}},  // a child before its parent
        {150, 115, kMouseLeft, true, {"left G"}},
        {150, 115, kMouseRight, true, {}},  // G has no right handler: a hit all the same
        {5, 50, kMouseLeft, false, {}},     // outside every button
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " buttons " << c.buttons);
        handler_log().clear();
        press_now(c.x, c.y, c.buttons);
        EXPECT_EQ(panel_click(&panel.root), c.hit);
        EXPECT_EQ(handler_log(), c.log);
        headless::queue_buttons(0);
        poll_input();
    }
}

TEST_F(PanelClick, ADisabledButtonSwallowsLeftPressesButTakesRightOnes) {
    panel.b.disabled = true;
    press_now(35, 115, kMouseLeft);
    EXPECT_TRUE(panel_click(&panel.root));
    EXPECT_TRUE(handler_log().empty()) << "neither B nor A beneath it runs";
    headless::queue_buttons(0);
    press_now(35, 115, kMouseRight);
    EXPECT_TRUE(panel_click(&panel.root));
    EXPECT_EQ(handler_log(), Log{"right B"});
}

TEST_F(PanelClick, KeysFindTheirButtonInClickOrder) {
    panel.a.key = 'z';
    panel.b.key = 'z';  // later in the list: found first
    panel.c.key = 0x3B00;
    panel.g.key = '1';
    struct Case {
        uint16_t code;
        bool taken;
        Log log;
    } cases[] = {
        {0x2C7A, true, {"left B"}},  // z
        {0x2C5A, true, {"left B"}},  // Z is made lower case
        {0x3B00, true, {"left C"}},  // a key without a character by its whole code
        {0x0231, true, {"left G"}}, {0x1E61, false, {}},  // a: no button has it
        {0x0000, false, {}},  // no key at all matches no button without a key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        handler_log().clear();
        key_now(c.code);
        EXPECT_EQ(panel_key(&panel.root), c.taken);
        EXPECT_EQ(handler_log(), c.log);
        EXPECT_FALSE(modal_ending());
    }
}

TEST_F(PanelClick, SpaceSetsTheEndFlagAndIsNotTaken) {
    panel.a.key = ' ';
    key_now(0x3920);
    EXPECT_FALSE(panel_key(&panel.root));
    EXPECT_TRUE(modal_ending());
    EXPECT_TRUE(handler_log().empty());
}

TEST_F(PanelClick, ADisabledButtonTakesItsKeyWithoutActing) {
    panel.a.key = 'q';
    panel.a.disabled = true;
    key_now(0x1071);
    EXPECT_TRUE(panel_key(&panel.root));
    EXPECT_TRUE(handler_log().empty());
}

// ---- Radio groups and toggles ---------------------------------------------------------------

// Logs each draw with the look it had.
void see_logs_selection(Button* b) {
    test::log_call(std::string(b->label) + (selected(b) ? " on" : " off"));
}

class RadioGroup : public test::WidgetTest {
  protected:
    int16_t choice = 1;
    Var16 group{&choice};
    Var16 same_variable{&choice};  // another reference to the same variable
    Button third{.x = 60,
                 .y = 10,
                 .w = 20,
                 .h = 8,
                 .label = "3",
                 .see = see_logs_selection,
                 .feel = feel_radio,
                 .group = &same_variable,
                 .identity = 3};
    Button second{.next = &third,
                  .x = 30,
                  .y = 10,
                  .w = 20,
                  .h = 8,
                  .label = "2",
                  .see = see_logs_selection,
                  .feel = feel_radio,
                  .group = &group,
                  .identity = 2};
    Button first{.next = &second,
                 .x = 0,
                 .y = 10,
                 .w = 20,
                 .h = 8,
                 .label = "1",
                 .see = see_logs_selection,
                 .feel = feel_radio,
                 .group = &group,
                 .identity = 1};
    Button root{.children = &first, .x = 0, .y = 0, .w = 100, .h = 30};

    void SetUp() override {
        WidgetTest::SetUp();
        set_current_panel(&root);
    }
};

TEST_F(RadioGroup, AClickMovesTheSelection) {
    press_now(65, 12, kMouseLeft);
    ASSERT_TRUE(panel_click(&root));
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(handler_log(), (Log{"1 off", "3 on"}));
}

TEST_F(RadioGroup, AClickOnTheSelectedButtonRedrawsItOffThenOn) {
    press_now(5, 12, kMouseLeft);
    ASSERT_TRUE(panel_click(&root));
    EXPECT_EQ(choice, 1);
    EXPECT_EQ(handler_log(), (Log{"1 off", "1 on"}));
    EXPECT_EQ(first.identity, 1) << "the identity is changed only for the draw";
}

TEST_F(RadioGroup, ToggleFlipsAndRedraws) {
    int16_t flag = 0;
    const Var16 var{&flag};
    Button toggle{.label = "T", .see = see_logs_selection, .group = &var, .identity = 1};
    feel_toggle(&toggle);
    EXPECT_EQ(flag, 1);
    flag = 7;  // any value but 0 counts as on
    feel_toggle(&toggle);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(handler_log(), (Log{"T on", "T off"}));
}

TEST_F(RadioGroup, DrawPressedLooksSelectedForTheDrawOnly) {
    draw_pressed(&second);
    EXPECT_EQ(handler_log(), Log{"2 on"});
    EXPECT_EQ(second.group, &group);
    EXPECT_EQ(choice, 1);
}

}  // namespace
}  // namespace kx
