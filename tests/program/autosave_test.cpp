#include "program/autosave.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../flic/temp_fixture.h"
#include "base/file_services.h"
#include "base/program_state.h"
#include "files/parking.h"
#include "files/side_formats.h"
#include "flic/frames/frames.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "program/program.h"
#include "support/kill_at_write.h"

namespace kx {
namespace {

bool autosave_file_there() {
    return std::filesystem::exists(host_path(scratch_file(ScratchFile::picture)));
}

// Loads into a screen of its own, so render_screen still holds the edit that the result is
// compared with.
test::Picture autosaved_picture() {
    Screen* s = screen_create_full();
    EXPECT_TRUE(pic_load(scratch_file(ScratchFile::picture), s));
    test::Picture p = test::picture_from(s);
    screen_free(s);
    return p;
}

// A two-frame flic whose frame 0 is on the screen, then an edit of that picture.
class Autosave : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(test::temp_setup());
        ASSERT_TRUE(init_mouse());
        install_program_hooks();
        ASSERT_TRUE(temp_create());
        ASSERT_NO_FATAL_FAILURE(test::load_flic_of(frames));
        // Frame 0 goes to the undo screen and is copied from there, so both screens start out
        // equal to the stored picture.
        ASSERT_TRUE(temp_goto(&undo_screen, 0));
        copy_screen(&undo_screen, render_screen);
    }
    void draw_edit() {
        test::show_picture(edited, render_screen);
        note_picture_changed();
    }
    // The main loop's wait with `polls` polls of nothing new queued, then a pointer move.
    void wait_idle(int polls) {
        headless::queue_move(10, 10);
        poll_input();
        headless::queue_wait(polls);
        headless::queue_move(20, 20);
        autosave_wait_input();
    }
    std::vector<test::Picture> frames = test::pictures_of(2);
    test::Picture edited = test::picture_of(9);
};

TEST_F(Autosave, AnIdleSpellAfterAChangeKeepsThePictureForTheCurrentFrame) {
    // Set before the edit and different from the 0 that SetUp went to, so the 1 read back after
    // reopening must come from the header.
    temp_set_current_frame(1);
    draw_edit();
    wait_idle(kAutosaveIdleJiffies + 20);
    ASSERT_TRUE(autosave_on_disk());
    EXPECT_TRUE(autosaved_picture() == edited);
    EXPECT_TRUE(frame_dirty()) << "the frame itself is still to be written back";
    // The header on disk names the frame the picture belongs to.
    temp_close();
    ASSERT_TRUE(temp_reopen());
    EXPECT_EQ(temp_current_frame(), 1);
}

TEST_F(Autosave, NothingIsKeptWithoutAChangeOrBeforeTheIdleSpellEnds) {
    wait_idle(kAutosaveIdleJiffies + 20);
    EXPECT_FALSE(autosave_file_there()) << "nothing changed";
    draw_edit();
    // Half the spell passes before the pointer moves, so this time there is a change but not
    // enough idling.
    wait_idle(kAutosaveIdleJiffies / 2);
    EXPECT_FALSE(autosave_file_there()) << "input came before the spell ended";
}

TEST_F(Autosave, TheSamePictureIsNotWrittenTwice) {
    draw_edit();
    ASSERT_TRUE(autosave_if_changed());
    EXPECT_FALSE(autosave_if_changed());
    // Nothing announces this change; autosave_if_changed has to notice the single differing pixel
    // itself.
    render_screen->pixels[5] ^= 1;
    EXPECT_TRUE(autosave_if_changed());
}

TEST_F(Autosave, LeavingTheFrameDropsTheAutosaveAndStoresTheEdit) {
    draw_edit();
    wait_idle(kAutosaveIdleJiffies + 20);
    ASSERT_TRUE(autosave_file_there());
    // Leaving frame 0 writes the edit into the flic, after which the autosave is out of date.
    ASSERT_TRUE(frame_next());
    EXPECT_FALSE(autosave_file_there()) << "it would come back over frame 1";
    EXPECT_TRUE(test::stored_pictures()[0] == edited);
}

TEST_F(Autosave, APictureParkedByAnOperationIsLeftInPlace) {
    draw_edit();
    ASSERT_TRUE(autosave_if_changed());
    ASSERT_TRUE(park_picture());
    // Writing the header must not remove the scratch file while the picture is parked, or
    // unpark_picture would have nothing to bring back.
    ASSERT_TRUE(temp_write_header());
    EXPECT_TRUE(autosave_file_there());
    ASSERT_TRUE(unpark_picture());
    EXPECT_TRUE(picture_came_back());
}

// The next run: the unparking brings the autosave back as the current picture, which must be
// written back when the frame is left and kept again while idle.
TEST_F(Autosave, APictureBroughtBackAtStartIsTakenAsTheFramesEdit) {
    draw_edit();
    ASSERT_TRUE(autosave_if_changed());
    temp_close();
    set_frame_dirty(false);
    clear_screen(render_screen, 0);
    parking_restart();
    ASSERT_TRUE(unpark_everything());
    ASSERT_TRUE(picture_came_back());
    ASSERT_TRUE(temp_reopen());
    show_frame_at_start();
    EXPECT_TRUE(test::picture_from(render_screen) == edited);
    EXPECT_TRUE(test::picture_from(&undo_screen) == frames[0]);
    wait_idle(kAutosaveIdleJiffies + 20);
    EXPECT_TRUE(autosave_on_disk()) << "kept again, since the unparking took the file";
    ASSERT_TRUE(frame_next());
    EXPECT_TRUE(test::stored_pictures()[0] == edited);
}

// A picture parked by a quit comes back at the next start; it is the frame's edit only when it
// differs from the stored frame, in a pixel or in a colour.
TEST_F(Autosave, APictureBroughtBackIsAnEditOnlyWhenItDiffersFromTheFrame) {
    struct Case {
        const char* what;
        void (*change)();
        bool edit;
    };
    const Case cases[] = {
        {"the stored frame", [] {}, false},
        {"one pixel changed", [] { render_screen->pixels[777] ^= 1; }, true},
        {"one colour changed", [] { render_screen->cmap->rgb[30] ^= 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(temp_reopen());
        ASSERT_TRUE(temp_goto(render_screen, 0));
        c.change();
        const test::Picture parked = test::picture_from(render_screen);
        ASSERT_TRUE(park_picture());
        temp_close();
        set_frame_dirty(false);
        clear_screen(render_screen, 0);
        parking_restart();
        ASSERT_TRUE(unpark_everything());
        ASSERT_TRUE(temp_reopen());
        show_frame_at_start();
        EXPECT_EQ(frame_dirty(), c.edit);
        EXPECT_TRUE(test::picture_from(render_screen) == parked);
        EXPECT_TRUE(test::picture_from(&undo_screen) == frames[0]);
        temp_close();
    }
}

// A second autosave of the same frame killed before any of its writes: the picture kept is the
// first stroke or the second, never none, and the header on disk names the frame it belongs to.
TEST_F(Autosave, ASecondAutosaveKilledAtAnyWriteKeepsOneOfTheStrokes) {
    temp_set_current_frame(1);
    draw_edit();
    wait_idle(kAutosaveIdleJiffies + 20);
    ASSERT_TRUE(autosave_on_disk());
    const std::string& kept = scratch_file(ScratchFile::picture);
    const std::string& temp = scratch_file(ScratchFile::temp_flic);
    const std::vector<uint8_t> first = test::read_host_file(kept);
    const std::vector<uint8_t> flic = test::read_host_file(temp);
    test::show_picture(test::picture_of(12), render_screen);
    const auto second_autosave = [] { return autosave_if_changed(); };

    const int writes = test::run_killed_at(-1, test::count_every_write, second_autosave);
    ASSERT_GT(writes, 2);
    ASSERT_NE(writes, 255);
    const std::vector<uint8_t> second = test::read_host_file(kept);
    ASSERT_NE(second, first);
    for (int kill_at = 0; kill_at < writes; ++kill_at) {
        SCOPED_TRACE(kill_at);
        test::write_host_file(kept, first);
        test::write_host_file(temp, flic);
        test::run_killed_at(kill_at, test::count_every_write, second_autosave);
        const std::vector<uint8_t> left = test::read_host_file(kept);
        EXPECT_TRUE(left == first || left == second) << "the kept picture is gone";
        temp_close();
        ASSERT_TRUE(temp_reopen());
        EXPECT_EQ(temp_current_frame(), 1);
    }
}

}  // namespace
}  // namespace kx
