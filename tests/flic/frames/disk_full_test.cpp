/*
 * Fills the scratch disk under a loaded flic and checks that moves and edits which need to write
 * then return false and leave the stored frames as they were. start_flic prepares the flic and
 * `expected`, so the disk is filled only after it, and expect_stored compares the stored frames
 * with `expected`. Room is freed again before the steps that have to succeed.
 */
#include "frames_fixture.h"

namespace kx::test {
namespace {

TEST_F(FramesTest, AWriteBackOnAFullDiskKeepsTheEditAndEveryStoredFrame) {
    ASSERT_NO_FATAL_FAILURE(start_flic(4, 1));
    const Picture edit = picture_of(60);
    show_picture(edit, render_screen);
    note_picture_changed();
    ASSERT_NO_FATAL_FAILURE(fill_scratch_disk());
    EXPECT_FALSE(frame_next());
    EXPECT_GE(count_in_log("File truncated!"), 1);
    EXPECT_TRUE(frame_dirty());
    EXPECT_EQ(temp_current_frame(), 1);
    EXPECT_TRUE(picture_from(render_screen) == edit);
    expect_stored();

    // Once there is room, the next move writes the edit back.
    ASSERT_NO_FATAL_FAILURE(free_scratch_disk());
    ASSERT_TRUE(frame_next());
    EXPECT_FALSE(frame_dirty());
    // Only now does `expected` take the edit, so the earlier expect_stored passes only if the
    // failed move left the old picture of frame 1 in place.
    expected[1] = edit;
    expect_stored();
    expect_showing(2);
}

TEST_F(FramesTest, WritingBackFrame0OnAFullDiskChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(start_flic(3, 0));
    show_picture(picture_of(61), render_screen);
    note_picture_changed();
    ASSERT_NO_FATAL_FAILURE(fill_scratch_disk());
    EXPECT_FALSE(frame_prev());
    EXPECT_TRUE(frame_dirty());
    ASSERT_NO_FATAL_FAILURE(free_scratch_disk());
    set_frame_dirty(false);
    expect_stored();
}

TEST_F(FramesTest, EditsThatCannotBeStoredLeaveTheFlicAsItWas) {
    for (int at : {0, 2}) {
        SCOPED_TRACE(at);
        ASSERT_NO_FATAL_FAILURE(start_flic(5, at));
        ASSERT_NO_FATAL_FAILURE(fill_scratch_disk());
        EXPECT_FALSE(frames_delete(2));
        EXPECT_FALSE(frames_insert(3, at));
        EXPECT_FALSE(frames_multiply(2));
        ASSERT_NO_FATAL_FAILURE(free_scratch_disk());
        EXPECT_EQ(temp_frames(), 5);
        expect_stored();
        expect_showing(at);
        temp_close();
    }
}

}  // namespace
}  // namespace kx::test
