#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ui/widgets/panel.h"
#include "widgets_fixture.h"

namespace kx {
namespace {

using Times = std::vector<uint32_t>;

// When each action ran, in jiffies after the press; the headless clock moves one jiffy a poll.
uint32_t pressed_at = 0;
Times& action_times() {
    static Times times;
    return times;
}
void note_action() {
    action_times().push_back(jiffies() - pressed_at);
}

int syncs = 0;

class Repeat : public test::WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        install_macro_hooks({nullptr, nullptr, nullptr, [] { ++syncs; }});
    }
    // The left button goes down now and comes up after `held` jiffies.
    void hold_for(int held) {
        press_now(100, 100, kMouseLeft);
        pressed_at = jiffies();
        headless::queue_wait(held);
        headless::queue_buttons(0);
    }
};

TEST_F(Repeat, RepeatsFasterTheLongerTheButtonIsHeld) {
    const struct {
        int held;
        Times times;
    } cases[] = {
        {30, {0}},
        {100, {0, 40, 50, 60, 70, 80, 90, 100}},
        {160, {0, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 145, 150, 155, 160}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.held);
        action_times().clear();
        syncs = 0;
        hold_for(c.held);
        repeat_while_held(note_action);
        EXPECT_EQ(action_times(), c.times);
        EXPECT_EQ(jiffies() - pressed_at, uint32_t(c.held + 1)) << "ends as the button comes up";
        EXPECT_EQ(syncs, int(c.times.size())) << "every wait ends with the macro sync";
    }
}

// A key equivalent reaches the action with no button down: it runs once and nothing is polled.
TEST_F(Repeat, WithoutAHeldButtonTheActionRunsOnce) {
    headless::queue_wait(50);
    const int pending = headless::pending_changes();
    repeat_while_held(note_action);
    EXPECT_EQ(action_times().size(), 1u);
    EXPECT_EQ(headless::pending_changes(), pending);
}

}  // namespace
}  // namespace kx
