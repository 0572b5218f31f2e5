/*
 * Moves the current frame by steps, jumps, marks and prompts, and checks that the frame landed on
 * is the one on the screen and in the undo screen. Table cases start a fresh flic, run one move
 * and compare through expect_showing. Other tests cover an edit that must be stored before the
 * move, a frame that cannot be read, and marks and time segments, including stored numbers outside
 * the flic.
 */
#include <array>

#include "base/settings.h"
#include "flic/frames/frame_fields.h"
#include "frames_fixture.h"

namespace kx::test {
namespace {

struct MoveCase {
    const char* what;
    int frames;
    int start;
    bool (*move)();
    int lands_on;
};

bool to_mark_d() {
    return mark_goto(3);
}  // 999 in the default settings
bool to_frame_7() {
    return frame_goto(7);
}

// Steps wrap at both ends, 4 to 0 and 0 to 4 on 5 frames, but a mark past the end is clipped: 999
// on 20 frames gives 19.
const std::array<MoveCase, 9> kMoves = {{
    {"next", 5, 2, frame_next, 3},
    {"next on the last frame", 5, 4, frame_next, 0},
    {"previous", 5, 3, frame_prev, 2},
    {"previous on frame 0", 5, 0, frame_prev, 4},
    {"first", 5, 3, frame_first, 0},
    {"last", 5, 1, frame_last, 4},
    {"next in a one-frame flic", 1, 0, frame_next, 0},
    {"a frame number", 12, 9, to_frame_7, 7},
    {"a mark beyond the last frame", 20, 3, to_mark_d, 19},
}};

TEST_F(FramesTest, MovesShowTheStoredFrame) {
    for (const MoveCase& c : kMoves) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start_flic(c.frames, c.start));
        settings.set(field::marks[3], 999);
        ASSERT_TRUE(c.move());
        expect_showing(c.lands_on);
        temp_close();
    }
}

TEST_F(FramesTest, AMoveWritesTheEditBackFirst) {
    ASSERT_NO_FATAL_FAILURE(start_flic(4, 1));
    expected[1] = picture_of(77);
    show_picture(expected[1], render_screen);
    note_picture_changed();
    ASSERT_TRUE(frame_next());
    EXPECT_FALSE(frame_dirty());
    // Storing the edit in frame 1 must not disturb the frame that follows it.
    expect_showing(2);
    ASSERT_TRUE(frame_prev());
    expect_showing(1);
    expect_stored();
}

struct PromptCase {
    const char* what;
    int frames, at;
    void (*prompt)();
    int answer;
    int lands_on;
    const char* question;
};

// A typed answer beyond the slider's range is kept, and the target wraps into the flic.
const std::array<PromptCase, 8> kPrompts = {{
    {"forward", 8, 2, frame_forward_prompt, 3, 5, "Move forward how many frames?"},
    {"forward past the end wraps", 8, 2, frame_forward_prompt, 6, 0,
     "Move forward how many frames?"},
    {"back past frame 0 wraps", 8, 2, frame_back_prompt, 4, 6, "Move back how many frames?"},
    {"jump counts from 1", 8, 2, frame_jump_prompt, 1, 0, "Jump to frame number?"},
    {"an answer below 1 does nothing", 8, 2, frame_jump_prompt, 0, 2, "Jump to frame number?"},
    {"forward 12 typed at 7 of 10", 10, 7, frame_forward_prompt, 12, 9,
     "Move forward how many frames?"},
    {"jump to 15 typed on 10", 10, 7, frame_jump_prompt, 15, 4, "Jump to frame number?"},
    {"back 13 typed at 7 of 10", 10, 7, frame_back_prompt, 13, 4, "Move back how many frames?"},
}};

// Forward 12 from frame 7 of 10 is 19, which wraps to 9; back 13 is -6, which wraps to 4. Jump
// counts from 1, so 15 means index 14 and wraps to 4, while 0 leaves the flic at frame 2.
TEST_F(FramesTest, SliderPromptsWrapTheirTargets) {
    for (const PromptCase& c : kPrompts) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start_flic(c.frames, c.at));
        script_questions();
        answers() = {};
        answers().numbers.push_back(c.answer);
        c.prompt();
        ASSERT_EQ(answers().asked.size(), 1u);
        EXPECT_EQ(answers().asked[0], c.question);
        expect_showing(c.lands_on);
        temp_close();
    }
}

TEST_F(FramesTest, AFrameThatCannotBeReadKeepsTheCurrentFrame) {
    for (IndexEntry bad : {IndexEntry{0, 16}, IndexEntry{4000, 8}}) {
        SCOPED_TRACE(bad.offset);
        ASSERT_NO_FATAL_FAILURE(start_flic(4, 1));
        // Entry 2 is the one frame_next needs from frame 1. The failed move must leave the frame
        // number and both screens as they were, and log a message.
        temp_set_entry(2, bad);
        EXPECT_FALSE(frame_next());
        expect_showing(1);
        EXPECT_GE(message_log().size(), 1u);
        temp_close();
    }
}

TEST_F(FramesTest, MarksAndSegmentsStayInTheFlic) {
    ASSERT_NO_FATAL_FAILURE(start_flic(6, 4));
    mark_set(1);
    EXPECT_TRUE(mark_is_current(1));
    EXPECT_FALSE(mark_is_current(0));
    ASSERT_TRUE(frame_first());
    ASSERT_TRUE(mark_goto(1));
    expect_showing(4);

    // A time-select segment from a settings file, beyond the flic and backwards.
    settings.set(field::segment_start, 900);
    settings.set(field::segment_end, 2);
    // 900 is clipped to the last frame, 5, and the pair is put in order, giving 2 to 5.
    EXPECT_EQ(time_segment().first, 2);
    EXPECT_EQ(time_segment().last, 5);
    segment_store(2);
    EXPECT_TRUE(segment_is_selected(2));
    settings.set(field::segment_start, 0);
    EXPECT_FALSE(segment_is_selected(2));
    segment_recall(2);
    // Recalling clips 900 to 5 but keeps the backwards order, unlike time_segment.
    EXPECT_EQ(settings.get(field::segment_start), 5);
    EXPECT_EQ(settings.get(field::segment_end), 2);
    EXPECT_FALSE(segment_is_selected(2));  // the stored pair lay beyond the flic
}

}  // namespace
}  // namespace kx::test
