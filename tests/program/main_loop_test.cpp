#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/messages.h"
#include "base/program_state.h"
#include "program/autosave.h"
#include "program/program.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "input/input.h"
#include "paint/tools.h"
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

// Work the host hands in (the web page's Open and Save buttons) waits for the loop's next pass
// and runs there with the menus off, in the order it came.
TEST_F(MainLoop, HostWorkRunsAtTheNextPassWithTheMenusOff) {
    std::vector<std::string> ran;
    post_host_request([&ran] {
        ran.push_back("first, menus " + std::to_string(menus_shown_depth()));
        post_host_request([&ran] { ran.push_back("posted by the first"); });
    });
    post_host_request([&ran] { ran.push_back("second"); });
    headless::queue_move(20, 20);
    EXPECT_EQ(run(), kExitQuit);
    EXPECT_EQ(ran, (std::vector<std::string>{"first, menus 0", "second", "posted by the first"}));
}

// Work posted while the program waits ends the wait and runs before the input that comes
// next: in the drawing tool, waiting for the next stroke, and in the loop's own wait, here
// reached with no tool to run.
struct Waiting {
    const char* name;
    int tool;
};

class MainLoopWaiting : public MainLoop, public testing::WithParamInterface<Waiting> {};

int polls_before_posting = 0;
bool work_ran = false;
bool ran_after_close = false;

void poll_then_post() {
    if (polls_before_posting > 0 && --polls_before_posting == 0) {
        post_host_request([] {
            work_ran = true;
            ran_after_close = quit_requested();
        });
    }
    headless::backend().poll_devices();
}

TEST_P(MainLoopWaiting, HostWorkEndsTheWait) {
    set_tool_wait(autosave_wait_input);  // as start-up installs it
    settings.set(field::tool, uint16_t(GetParam().tool));
    Backend posting = headless::backend();
    posting.poll_devices = poll_then_post;
    install_backend(posting);
    headless::queue_move(100, 100);
    headless::queue_wait(100);
    polls_before_posting = 30;
    EXPECT_EQ(run(), kExitQuit);
    install_backend(headless::backend());
    EXPECT_TRUE(work_ran);
    EXPECT_FALSE(ran_after_close);
}

INSTANTIATE_TEST_SUITE_P(Places, MainLoopWaiting,
                         testing::Values(Waiting{"ForTheNextStroke", kToolDraw},
                                         Waiting{"InTheLoop", kToolCount}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainLoop, QuitKeyEndsTheLoopAtOnce) {
    headless::queue_key(0x1071);
    headless::queue_key(0x3920);  // never reached
    EXPECT_EQ(run(), kExitQuit);
    EXPECT_TRUE(asked("Exit Vexmoor Kinetra?"));
    EXPECT_TRUE(menus_toggled_on());
}

}  // namespace
}  // namespace kx
