#include <gtest/gtest.h>

#include <string>

#include "base/messages.h"
#include "base/program_state.h"
#include "program/program.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "support/test_env.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

// The loop runs on the headless backend until the queued changes are used up; the end of the
// queue is a close request, which the loop answers by saving and leaving.
class MainLoop : public testing::Test {
protected:
    void SetUp() override {
        test::ensure_arena();
        ASSERT_TRUE(screens_init());
        scratch_files_fill(2);  // the picture is parked on the way out
        fill_default_settings(settings);
        ASSERT_TRUE(init_mouse());
        show_menus();
    }
    void click_right(int x, int y) {
        headless::queue_move(x, y);
        headless::queue_buttons(kMouseRight);
        headless::queue_buttons(0);
    }
    int run() { return main_loop(); }
};

bool asked(const std::string& question) {
    for (const std::string& box : message_log()) {
        if (box.find(question) != std::string::npos) return true;
    }
    return false;
}

TEST_F(MainLoop, ACloseRequestSavesAndLeavesWithoutAsking) {
    headless::queue_move(20, 20);
    EXPECT_EQ(run(), kExitQuit);
    EXPECT_TRUE(leaving());
    EXPECT_FALSE(asked("Exit Vexmoor Kinetra?"));
    EXPECT_TRUE(menus_toggled_on()) << "the press that ends open interactions toggles nothing";
}

// The frame written back and the picture parked on the way out must not carry the menus, so
// a close takes them off the picture before saving, as a confirmed quit does.
TEST_F(MainLoop, ACloseRequestTakesTheMenusOffBeforeSaving) {
    headless::queue_move(20, 20);
    ASSERT_EQ(menus_shown_depth(), 1);
    EXPECT_EQ(run(), kExitQuit);
    EXPECT_EQ(menus_shown_depth(), 0);
}

TEST_F(MainLoop, RightClickOnThePictureSwitchesTheMenus) {
    click_right(100, 100);
    EXPECT_EQ(run(), kExitQuit);
    EXPECT_FALSE(menus_toggled_on());
    EXPECT_EQ(menus_shown_depth(), 0) << "the click's bracket balances; the close takes one off";
}

TEST_F(MainLoop, RightClickBringsBackMenusThatSpaceSwitchedOff) {
    headless::queue_key(0x3920);
    click_right(100, 100);
    EXPECT_EQ(run(), kExitQuit);
    EXPECT_TRUE(menus_toggled_on());
}

TEST_F(MainLoop, KeysGoToTheKeyTable) {
    settings.set(field::brush_size, 0);
    settings.set(field::last_brush_size, 5);
    headless::queue_key(0x3062);
    EXPECT_EQ(run(), kExitQuit);
    EXPECT_EQ(settings.get(field::brush_size), 5);
}

TEST_F(MainLoop, QuitKeyEndsTheLoopAtOnce) {
    headless::queue_key(0x1071);
    headless::queue_key(0x3920);  // never reached
    EXPECT_EQ(run(), kExitQuit);
    EXPECT_TRUE(asked("Exit Vexmoor Kinetra?"));
    EXPECT_TRUE(menus_toggled_on());
}

}  // namespace
}  // namespace kx
