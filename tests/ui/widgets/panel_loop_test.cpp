#include "ui/widgets/panel_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menus/pull_menu.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"
#include "widgets_fixture.h"

namespace kx {
namespace {

using test::close_button;
using test::handler_log;
using test::log_call;
using test::log_left;
using test::log_right;
using Log = std::vector<std::string>;

void log_item(int menu, int item) {
    log_call("item " + std::to_string(menu) + " " + std::to_string(item));
}
void log_picture_click() {
    log_call("picture");
}

// A full-width panel over rows 150 to 199 with a button that logs and one that ends the loop.
struct Screen {
    Button done{.x = 50,
                .y = 160,
                .w = 30,
                .h = 8,
                .label = "DONE",
                .see = see_button,
                .feel = close_button};
    Button pick{.next = &done,
                .x = 10,
                .y = 160,
                .w = 30,
                .h = 8,
                .label = "PICK",
                .see = see_button,
                .feel = log_left,
                .right_feel = log_right};
    Button root{.children = &pick, .x = 0, .y = 150, .w = 319, .h = 49, .see = see_group};
};

// A bar with one menu, "FILE", holding "OPEN" and "SAVE".
struct Bar {
    char file[5] = "FILE", open[5] = "OPEN", save[5] = "SAVE";
    PullMenu save_item{.x = 1, .y = 10, .w = 58, .h = 9, .text = save};
    PullMenu open_item{.next = &save_item, .x = 1, .y = 1, .w = 58, .h = 9, .text = open};
    PullMenu box{.x = 0, .y = 8, .w = 60, .h = 21, .children = &open_item};
    PullMenu title{.x = 0, .y = -1, .w = 40, .h = 8, .children = &box, .text = file};
    PullMenu bar{.x = 0, .y = 0, .w = 320, .h = 8, .children = &title};
};

class PanelLoop : public test::WidgetTest {
  protected:
    Screen screen;
    Bar menus;

    void SetUp() override {
        WidgetTest::SetUp();
        set_program_menus(&menus.bar, &screen.root);
        show_menus();
    }
    // Runs the loop; true when it ended before the marker queued after the script (a click
    // that ends it leaves its release queued too).
    bool run_ended_by_script() {
        headless::queue_wait(5);
        panel_loop(log_item, log_picture_click);
        return headless::pending_changes() >= 5;
    }
};

TEST_F(PanelLoop, SpaceQAndXEndTheLoopOtherKeysDoNot) {
    for (uint16_t key : {0x3920, 0x1071, 0x1051, 0x2D78, 0x2D58}) {
        SCOPED_TRACE(testing::Message() << std::hex << key);
        headless::queue_key(key);
        EXPECT_TRUE(run_ended_by_script());
    }
    headless::queue_key(0x1E61);  // a: neither a menu letter nor a panel key
    EXPECT_FALSE(run_ended_by_script());
}

TEST_F(PanelLoop, PressesGoToThePanelAndThePicture) {
    queue_click(15, 162, kMouseLeft);
    queue_click(15, 162, kMouseRight);
    queue_click(100, 100, kMouseLeft);
    queue_click(100, 100, kMouseRight);  // ends the loop
    EXPECT_TRUE(run_ended_by_script());
    EXPECT_EQ(handler_log(), (Log{"left PICK", "right PICK", "picture"}));
}

TEST_F(PanelLoop, AButtonEndsTheLoopThroughTheEndFlag) {
    queue_click(55, 162, kMouseLeft);
    EXPECT_TRUE(run_ended_by_script());
    EXPECT_FALSE(modal_ending()) << "the flag is restored";
}

// A flag left set by whatever ran before does not end the loop before it begins.
TEST_F(PanelLoop, StartsWithTheEndFlagClearAndRestoresIt) {
    set_modal_ending(true);
    queue_click(15, 162, kMouseLeft);
    queue_click(100, 100, kMouseRight);
    EXPECT_TRUE(run_ended_by_script());
    EXPECT_EQ(handler_log(), Log{"left PICK"});
    EXPECT_TRUE(modal_ending());
}

TEST_F(PanelLoop, MenuLettersChooseAnItemForTheCaller) {
    headless::queue_key(0x2166);  // f
    headless::queue_key(0x1F73);  // s
    headless::queue_key(0x1071);  // q
    EXPECT_TRUE(run_ended_by_script());
    EXPECT_EQ(handler_log(), Log{"item 0 1"});
    EXPECT_EQ(menus_shown_depth(), 1);
}

// The close request's right presses land on a button that takes right presses; the loop ends
// all the same.
TEST_F(PanelLoop, ACloseRequestEndsTheLoop) {
    headless::queue_move(15, 162);
    panel_loop(log_item, log_picture_click);
    EXPECT_TRUE(quit_requested());
}

}  // namespace
}  // namespace kx
