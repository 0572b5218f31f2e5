// The menus' own commands, on a small temporary flic.
#include "ui/menus/menu_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "flic/temp_fixture.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

using test::Picture;

// The poll hook is a lambda without captures, so its pictures go into a static list that
// record_polls empties first.
std::vector<Picture>& shots() {
    static std::vector<Picture> taken;
    return taken;
}

// Runs the commands against real global state: the temporary flic, the settings, the render, undo
// and swap screens, and a headless display with scripted input. SetUp rebuilds that state for each
// test, and the view tests then record the display at each poll to see what was shown while the
// command was running.
class MenuCommands : public testing::Test {
  protected:
    void SetUp() override {
        headless::configure(headless::Options{});
        headless::reset();
        ASSERT_NO_FATAL_FAILURE(test::temp_setup());
        fill_default_settings(settings);
        settings.set(field::show_coords, 0);
        input_state() = InputState{};
        init_mouse();
        set_drawn_menus({});
        rebuild_overlay();
    }
    void TearDown() override {
        // These screens are globals that outlive the test. Clearing the pointers keeps the next
        // test from meeting a freed screen, and the test of a missing swap screen relies on a null
        // one.
        screen_free(swap_screen);
        swap_screen = nullptr;
        screen_free(cel);
        cel = nullptr;
    }

    // The display at the end of every poll.
    static void record_polls() {
        shots().clear();
        install_macro_hooks({nullptr, nullptr,
                             [](bool) { shots().push_back(picture_from(&display_screen)); },
                             nullptr});
    }
    // Queues two changes, a press and a release, which the tests count through pending_changes.
    static void click() {
        headless::queue_buttons(kButtonLeft);
        headless::queue_buttons(0);
    }
    static Picture picture_from(const Screen* s) { return test::picture_from(s); }
    static std::vector<uint8_t> palette() {
        // 256 colours of 3 bytes each, copied so that they can be compared with a picture's own
        // map.
        return std::vector<uint8_t>(headless::palette(), headless::palette() + 768);
    }
    static std::vector<uint8_t> rgb(const ColorMap& map) {
        return std::vector<uint8_t>(map.rgb.begin(), map.rgb.end());
    }
};

TEST_F(MenuCommands, RestoreReadsTheStoredFrameBackAndKeepsTheEditForUndo) {
    const std::vector<Picture> frames = test::pictures_of(3);
    ASSERT_NO_FATAL_FAILURE(test::load_flic_of(frames));
    temp_set_current_frame(1);
    ASSERT_TRUE(temp_goto(render_screen, 1));
    // The edit touches both parts of a picture, ten rows of pixels from row 50 and one byte of the
    // colour map, so restore and undo must carry both.
    std::memset(render_screen->pixels + 50 * 320, 99, 10 * 320);
    render_screen->cmap->rgb[0] = 5;
    note_picture_changed();
    const Picture edited = picture_from(render_screen);

    pic_restore();
    EXPECT_TRUE(picture_from(render_screen) == frames[1]);
    EXPECT_TRUE(picture_from(&undo_screen) == edited);
    EXPECT_EQ(palette(), rgb(frames[1].map));
    // The picture now equals the stored frame again, so there is no change left to save.
    EXPECT_FALSE(frame_dirty());
}

TEST_F(MenuCommands, RestoreOfAFrameThatCannotBeReadKeepsThePictureAndItsChanges) {
    ASSERT_NO_FATAL_FAILURE(test::load_flic_of(test::pictures_of(2)));
    ASSERT_TRUE(temp_goto(render_screen, 1));
    std::memset(render_screen->pixels, 42, 320);
    note_picture_changed();
    const Picture edited = picture_from(render_screen);
    // The flic holds two frames, so reading this one fails. The edit must survive, and it must
    // still count as unsaved.
    temp_set_current_frame(5);  // no such frame

    pic_restore();
    EXPECT_TRUE(picture_from(render_screen) == edited);
    EXPECT_TRUE(frame_dirty());
}

TEST_F(MenuCommands, ViewShowsThePictureWithoutTheCursorUntilAClick) {
    test::paint_pattern(render_screen, 3);
    const Picture picture = picture_from(render_screen);
    record_polls();
    headless::queue_move(30, 40);
    headless::queue_move(200, 120);
    click();
    pic_view();
    // One poll for each move and one for the press. The press ends the view at once, which leaves
    // its release in the queue.
    ASSERT_EQ(shots().size(), 3u);
    for (const Picture& shot : shots()) EXPECT_TRUE(shot.pixels == picture.pixels);
    EXPECT_EQ(headless::pending_changes(), 1);  // only the release is left
    EXPECT_TRUE(input_state().cursor_on);
}

TEST_F(MenuCommands, ViewSwapShowsTheSwapScreenAndPutsBothBack) {
    test::paint_pattern(render_screen, 3);
    swap_screen = screen_create_full();
    ASSERT_NE(swap_screen, nullptr);
    // The two patterns differ, so a picture that was not exchanged, or not put back, would show.
    test::paint_pattern(swap_screen, 8);
    const Picture picture = picture_from(render_screen), swap = picture_from(swap_screen);
    record_polls();
    headless::queue_move(30, 40);
    click();
    swap_view();
    ASSERT_EQ(shots().size(), 2u);
    for (const Picture& shot : shots()) EXPECT_TRUE(shot.pixels == swap.pixels);
    EXPECT_TRUE(picture_from(render_screen) == picture);
    EXPECT_TRUE(picture_from(swap_screen) == swap);
    // The swap screen has its own colours, so the display's palette has to return along with the
    // picture.
    EXPECT_EQ(palette(), rgb(picture.map));
    EXPECT_TRUE(input_state().cursor_on);
}

TEST_F(MenuCommands, ViewSwapWithoutASwapScreenDoesNothing) {
    test::paint_pattern(render_screen, 3);
    const Picture picture = picture_from(render_screen);
    click();
    swap_view();
    // Both halves of the click are still queued: the command returned without polling.
    EXPECT_EQ(headless::pending_changes(), 2);
    EXPECT_TRUE(picture_from(render_screen) == picture);
}

}  // namespace
}  // namespace kx
