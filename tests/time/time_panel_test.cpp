/*
 * Drives the time panel with scripted clicks and checks which frames the marking op reaches and
 * which settings change. Clicks are queued first; time_apply or time_select_options then opens the
 * panel and consumes them. The op records its calls in the shared op_calls list, which
 * render_setup empties for each test.
 */
#include "time/time_panel.h"

#include <gtest/gtest.h>

#include "base/settings_defaults.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "render_fixture.h"
#include "ui/view/overlay.h"
#include "ui/widgets/menus_shown.h"

namespace kx {
namespace {

using test::op_calls;

// The centres of the column buttons of a panel at the bottom of the screen.
constexpr int column_centre(int column) {
    // Columns are 79 pixels apart from x = 4, so column 3 is centred at 4 + 237 + 37 = 278.
    return 4 + 79 * column + 37;
}
// Rows are 10 pixels high from y = 163, so row 2 is centred at 187.
constexpr int row_centre(int row) {
    return 163 + 10 * row + 4;
}

class TimePanel : public testing::Test {
  protected:
    // The order matters: time_select is set after the defaults, which would overwrite it, and the
    // menus are cleared before the overlay is rebuilt from them.
    void SetUp() override {
        headless::configure(headless::Options{});  // a script that runs out closes the panel
        headless::reset();
        fill_default_settings(settings);
        pictures = test::render_setup(4);
        input_state() = InputState{};
        init_mouse();
        set_drawn_menus({});
        rebuild_overlay();
        settings.set(field::time_select, 1);
    }
    // The move is queued first so that the press lands on the button at (x, y).
    static void click_at(int x, int y) {
        headless::queue_move(x, y);
        headless::queue_buttons(kMouseLeft);
        headless::queue_buttons(0);
    }
    std::vector<test::Picture> pictures;
};

TEST_F(TimePanel, RenderAppliesTheOpToTheChosenFrames) {
    struct Case {
        const char* what;
        // Also the value expected in time_mode, as rows and modes run in the same order.
        int mode_column_row;  // the row of "to frame", "to segment", "to all"
        size_t calls;
    };
    for (const Case& c : {Case{"to all", 2, 4}, Case{"to segment", 1, 2}, Case{"to frame", 0, 1}}) {
        SCOPED_TRACE(c.what);
        // The list is global and grows with every call, so each case needs it empty. Marks 1 and 2
        // then make a segment of two frames out of the flic's four.
        op_calls.clear();
        settings.set(field::segment_start, 1);
        settings.set(field::segment_end, 2);
        click_at(column_centre(3), row_centre(c.mode_column_row));
        click_at(column_centre(0), row_centre(0));  // "render"
        time_apply(test::marking_op);
        EXPECT_EQ(op_calls.size(), c.calls);
        EXPECT_EQ(settings.get(field::time_mode), c.mode_column_row);
    }
}

TEST_F(TimePanel, CancelAppliesNothing) {
    click_at(column_centre(0), row_centre(2));
    time_apply(test::marking_op);
    EXPECT_TRUE(op_calls.empty());
    EXPECT_EQ(test::stored_pictures(), pictures);
}

TEST_F(TimePanel, WithoutTimeSelectTheOpRunsOnceOnTheCurrentFrame) {
    settings.set(field::time_select, 0);
    // No click is queued, so a panel opened here would close without rendering. The single call
    // therefore shows that the op ran directly, as position 1 of 1 at full scale.
    time_apply(test::marking_op);
    ASSERT_EQ(op_calls.size(), 1u);
    EXPECT_EQ(op_calls[0], (test::OpCall{1, 1, 0x4000}));
}

TEST_F(TimePanel, OptionsAloneCannotRender) {
    // The fixture starts with linear easing, so this click turns In Slow on. The flag keeps its
    // new value although the panel is left by "cancel".
    click_at(column_centre(2), row_centre(0));  // "In Slow"
    click_at(column_centre(0), row_centre(0));  // "render", disabled
    click_at(column_centre(0), row_centre(2));  // "cancel"
    time_select_options();
    EXPECT_TRUE(op_calls.empty());
    EXPECT_TRUE(time_flag(field::in_slow));
}

// With four frames the marks already stand at both ends, 0 and 3. Two clicks push outwards and
// change nothing; the third takes the second mark from 3 to 2.
TEST_F(TimePanel, MarkButtonsStayWithinTheFlic) {
    settings.set(field::segment_start, 0);
    settings.set(field::segment_end, 3);
    click_at(9, 153);    // first mark down: already at 0
    click_at(250, 153);  // second mark up: already at the last frame
    click_at(212, 153);  // second mark down
    click_at(column_centre(0), row_centre(2));
    time_select_options();
    EXPECT_EQ(settings.get(field::segment_start), 0);
    EXPECT_EQ(settings.get(field::segment_end), 2);
}

}  // namespace
}  // namespace kx
