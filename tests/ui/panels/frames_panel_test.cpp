#include "ui/panels/frames_panel.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/program_state.h"
#include "flic/frames/frame_fields.h"
#include "flic/frames/frames.h"
#include "flic/temp/temp_flic.h"
#include "ui/panels/panel_fixture.h"
#include "ui/view/view_hooks.h"

namespace kx::test {
namespace {

std::vector<std::string>& asked() {
    static std::vector<std::string> a;
    return a;
}
std::deque<int>& numbers() {
    static std::deque<int> n;
    return n;
}

std::vector<uint8_t>& seen_colours() {
    static std::vector<uint8_t> c;
    return c;
}

// The colour of frame k's every pixel: 10 + k.
uint8_t frame_colour(int k) {
    return uint8_t(10 + k);
}

// The control panel over a flic of four one-colour frames at frame 1, with the menus going off
// the picture around every frame operation as in the program, and number questions answered
// from a list (each question also notes the display's colour at the MARKS B letter).
class FramesPanelTest : public PanelTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PanelTest::SetUp());
        ViewHooks hooks = view_hooks();
        hooks.hide_menus = hide_menus;
        hooks.show_menus = show_menus;
        install_view_hooks(hooks);
        MessageHandlers h = text_message_handlers();
        h.ask_number = [](const std::string& prompt, int16_t* value, int16_t, int16_t) {
            asked().push_back(prompt);
            seen_colours().push_back(display_screen.pixels[152 * 320 + 183]);
            if (numbers().empty()) return false;
            *value = int16_t(numbers().front());
            numbers().pop_front();
            return true;
        };
        install_message_handlers(h);
        scratch_files_fill(2);
        hide_menus();
        ASSERT_TRUE(temp_create());
        ASSERT_TRUE(frames_insert(3, 0));
        for (int k = 0; k < 4; ++k) {
            temp_set_current_frame(k);
            std::memset(render_screen->pixels, frame_colour(k), 64000);
            set_frame_dirty(true);
            ASSERT_TRUE(temp_flush());
        }
        temp_set_current_frame(1);
        ASSERT_TRUE(temp_goto(render_screen, 1));
        copy_screen(render_screen, &undo_screen);
        show_menus();
    }

    // Scripts a press on the FRAMES panel.
    static void click(int x, int y, int button = kMouseLeft) {
        headless::queue_move(x, y);
        headless::queue_buttons(button);
        headless::queue_buttons(0);
    }
    // Runs the panel over the scripted presses and a right press outside it, which closes it.
    static void run_frames_panel() {
        click(160, 40, kMouseRight);
        frames_panel();
    }
    // The colour of the stored frame k, decoded from frame 0.
    static uint8_t stored_colour(int k) {
        Screen* s = screen_create_full();
        EXPECT_TRUE(temp_goto(s, k));
        const uint8_t c = s->pixels[100 * 320 + 100];
        screen_free(s);
        return c;
    }
    static uint8_t picture_colour() {
        hide_menus();
        const uint8_t c = render_screen->pixels[190 * 320 + 160];
        show_menus();
        return c;
    }
};

// Places on the panel as it opens over the control panel: the panel's top is line 137.
constexpr int kRow1 = 144, kRow2 = 155;

TEST_F(FramesPanelTest, ButtonsRunTheFrameOperations) {
    click(221, kRow2);  // "*2": 8 frames, at frame 2
    click(20, kRow2);   // "insert" after frame 2
    click(68, kRow1);   // first frame
    run_frames_panel();
    EXPECT_EQ(temp_frames(), 9);
    EXPECT_EQ(temp_current_frame(), 0);
    const std::vector<int> shows = {0, 0, 1, 1, 1, 2, 2, 3, 3};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(stored_colour(k), frame_colour(shows[size_t(k)])) << k;
    EXPECT_EQ(picture_colour(), frame_colour(0));
}

TEST_F(FramesPanelTest, RightClicksOnTheFrameSliderAsk) {
    numbers() = {2, 1, 4};
    click(81, kRow1, kMouseRight);   // the left arrow zone
    click(253, kRow1, kMouseRight);  // the right arrow zone
    click(160, kRow1, kMouseRight);  // the track
    run_frames_panel();
    EXPECT_EQ(asked(),
              (std::vector<std::string>{"Move back how many frames?",
                                        "Move forward how many frames?", "Jump to frame number?"}));
    // Back 2 from 1 is 3, forward 1 is 0, then frame number 4.
    EXPECT_EQ(temp_current_frame(), 3);
    EXPECT_EQ(picture_colour(), frame_colour(3));
}

TEST_F(FramesPanelTest, MarkLettersAreSetGoneToAndLit) {
    click(300, kRow1, kMouseRight);  // the frame count asks: MARKS B is not lit
    click(186, kRow2, kMouseRight);  // MARKS B: the current frame, 1
    click(300, kRow1, kMouseRight);  // lit now
    click(68, kRow1);                // first frame
    click(300, kRow1, kMouseRight);  // not lit at frame 0
    click(186, kRow2);               // to MARKS B
    run_frames_panel();
    EXPECT_EQ(settings.get(field::marks[1]), 1);
    EXPECT_EQ(temp_current_frame(), 1);
    EXPECT_EQ(seen_colours(), (std::vector<uint8_t>{menu_color(2), menu_color(3), menu_color(2)}));
}

TEST_F(FramesPanelTest, TheControlPanelsFrameControlsMove) {
    press(180, 192);  // next: the control row starts at x 130 on line 189
    EXPECT_EQ(temp_current_frame(), 2);
    EXPECT_EQ(picture_colour(), frame_colour(2));
    press(144, 192);  // previous
    press(144, 192);
    EXPECT_EQ(temp_current_frame(), 0);
    press(144, 192);  // before frame 0 comes the last
    EXPECT_EQ(temp_current_frame(), 3);
    press(134, 192);  // first
    EXPECT_EQ(temp_current_frame(), 0);
    EXPECT_EQ(picture_colour(), frame_colour(0));
    press(200, 192);  // last
    EXPECT_EQ(temp_current_frame(), 3);
    EXPECT_EQ(picture_colour(), frame_colour(3));
    press(200, 192);  // already there
    EXPECT_EQ(temp_current_frame(), 3);
}

}  // namespace
}  // namespace kx::test
