/*
 * Runs the operations that change a flic's frame count and compares the stored pictures with lists
 * worked out by hand. The fixture loads distinct pictures, so a frame that is lost, doubled or out
 * of place shows up. Table cases call an edit through a plain function pointer, rebuild expected
 * from the pictures that were loaded, then decode the flic back, ring entry included. Later tests
 * cover the limit of 4000 frames, on grown and on loaded flics, and the prompts, whose answers
 * come from scripted queues.
 */
#include <array>
#include <vector>

#include "frames_fixture.h"

namespace kx::test {
namespace {

// The pictures a flic of distinct pictures 0 .. n - 1 holds after an edit, by index.
struct EditCase {
    const char* what;
    int frames;
    int current;
    bool (*edit)();
    std::vector<int> pictures;  // which original picture each frame shows afterwards
    // Current frame afterwards: multiplying moves it to the first copy of its picture (frame 1
    // times 2 lands on 2), and cutting off the end pulls it back to the new last frame.
    int lands_on;
};

bool times_two() {
    return frames_multiply(2);
}
bool times_three() {
    return frames_multiply(3);
}
bool delete_five() {
    return frames_delete(5);
}
bool delete_two() {
    return frames_delete(2);
}
bool count_one() {
    return frames_set_count(1);
}
bool count_three() {
    return frames_set_count(3);
}
bool count_six() {
    return frames_set_count(6);
}
// The count comes first, then the frame that is copied: on a flic of 4 frames this leaves four
// frames showing picture 3.
bool insert_three_after_last() {
    return frames_insert(3, 3);
}
bool insert_two_here() {
    return frames_insert_here(2);
}

// Deletion starts at the current frame and stops at the end: 5 from frame 3 of 5 removes frames 3
// and 4. When it would take everything, the last frame stays, so 5 from frame 0 of 3 leaves
// picture 2. Raising the count repeats the last picture: 4 frames set to 6 end in 3, 3, 3.
const std::array<EditCase, 11> kEdits = {{
    {"*2 on 3 frames at frame 1", 3, 1, times_two, {0, 0, 1, 1, 2, 2}, 2},
    {"*3 on 2 frames at the last", 2, 1, times_three, {0, 0, 0, 1, 1, 1}, 3},
    {"deleting 5 at frame 0 of 3", 3, 0, delete_five, {2}, 0},
    {"deleting 2 in the middle", 5, 1, delete_two, {0, 3, 4}, 1},
    {"deleting past the end", 5, 3, delete_five, {0, 1, 2}, 2},
    {"deleting the only frame", 1, 0, delete_two, {0}, 0},
    {"count 1 on 10", 10, 4, count_one, {0}, 0},
    {"count 3 on 5 at frame 1", 5, 1, count_three, {0, 1, 2}, 1},
    {"count 6 on 4", 4, 2, count_six, {0, 1, 2, 3, 3, 3}, 2},
    {"inserting 3 at the last of 4", 4, 3, insert_three_after_last, {0, 1, 2, 3, 3, 3, 3}, 3},
    {"inserting 2 at the current frame", 3, 1, insert_two_here, {0, 1, 1, 1, 2}, 1},
}};

TEST_F(FramesTest, EditsKeepEveryStoredPicture) {
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start_flic(c.frames, c.current));
        // A copy, because expected is cleared and refilled from these pictures below.
        const std::vector<Picture> before = expected;
        EXPECT_TRUE(c.edit());
        expected.clear();
        for (int i : c.pictures) expected.push_back(before[size_t(i)]);
        EXPECT_EQ(temp_frames(), int(expected.size()));
        expect_stored();
        // The current frame's picture, whichever it is, is shown.
        EXPECT_EQ(temp_current_frame(), c.lands_on);
        EXPECT_TRUE(picture_from(render_screen) == expected[size_t(temp_current_frame())]);
        EXPECT_TRUE(picture_from(&undo_screen) == expected[size_t(temp_current_frame())]);
        EXPECT_TRUE(unsaved_changes());
        temp_close();
    }
}

TEST_F(FramesTest, AnEditedFrameIsWrittenBackBeforeAnEdit) {
    ASSERT_NO_FATAL_FAILURE(start_flic(3, 1));
    const Picture edit = picture_of(90);
    show_picture(edit, render_screen);
    note_picture_changed();
    ASSERT_TRUE(frames_multiply(2));
    // Both copies of frame 1 must hold the edit, not the picture loaded there. The list on the
    // right is built completely before expected is overwritten.
    expected = {expected[0], expected[0], edit, edit, expected[2], expected[2]};
    expect_stored();
}

TEST_F(FramesTest, AFlicOf4000FramesHoldsItsRingFrame) {
    ASSERT_NO_FATAL_FAILURE(start_flic(2));
    ASSERT_TRUE(frames_insert(3998, 1));
    EXPECT_EQ(temp_frames(), 4000);
    EXPECT_EQ(temp_capacity(), 4001u);
    EXPECT_FALSE(frames_insert(1, 3999));
    EXPECT_EQ(count_in_log("No more than 4000 frames!"), 1);
    EXPECT_EQ(temp_frames(), 4000);
    // The ring entry lies past the last frame and still gives frame 0's picture.
    Screen* s = screen_create_full();
    ASSERT_NE(s, nullptr);
    // The ring entry is applied to the picture already on the screen, so the last frame has to be
    // decoded first.
    ASSERT_TRUE(temp_goto(s, 3999));
    EXPECT_TRUE(picture_from(s) == expected[1]);
    ASSERT_TRUE(temp_read_frame(s, 4000, false));
    EXPECT_TRUE(picture_from(s) == expected[0]);
    screen_free(s);
}

// A flic of `frames` frames loaded from an FLI file: frame 0 shows one picture, every other
// frame another.
void load_long_flic(int frames) {
    const Picture first = picture_of(1), rest = picture_of(2);
    std::vector<uint8_t> buffer(kFrameBufferBytes);
    ASSERT_TRUE(fli_write_open(buffer.data(), "C:\\LONG.FLI", first.pixels.data(), &first.map, 4));
    const Picture* previous = &first;
    for (int i = 1; i < frames; ++i) {
        // The first pass stores the change from first to rest; after that previous is rest itself,
        // and the deltas lie between equal pictures. With one frame the loop does not run and the
        // ring goes from first to first.
        ASSERT_TRUE(fli_write_delta(buffer.data(), previous->pixels.data(), &previous->map,
                                    rest.pixels.data(), &rest.map));
        previous = &rest;
    }
    ASSERT_TRUE(fli_write_ring(buffer.data(), previous->pixels.data(), &previous->map,
                               first.pixels.data(), &first.map));
    ASSERT_TRUE(temp_load_fli("C:\\LONG.FLI"));
    ASSERT_EQ(temp_frames(), frames);
}

// A loaded flic's index has room past the limit (4000 frames load into 4352 entries), which
// must not let it grow past 4000 frames.
TEST_F(FramesTest, ALoadedFlicGrowsNoFurtherThan4000Frames) {
    struct Case {
        const char* what;
        int loaded;
        bool (*grow)();
        int frames_after;
    };
    // An insertion is taken whole or not at all: one into 3999 reaches the limit and succeeds, two
    // would make 4001 and leave 3999.
    const Case cases[] = {
        {"one inserted into 4000", 4000, [] { return frames_insert(1, 10); }, 4000},
        {"a hundred inserted at the current frame", 4000, [] { return frames_insert_here(100); },
         4000},
        {"the count set to 4001", 4000, [] { return frames_set_count(4001); }, 4000},
        {"doubled", 4000, [] { return frames_multiply(2); }, 4000},
        {"one inserted into 3999", 3999, [] { return frames_insert(1, 0); }, 4000},
        {"two inserted into 3999", 3999, [] { return frames_insert(2, 0); }, 3999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(temp_setup());
        ASSERT_NO_FATAL_FAILURE(load_long_flic(c.loaded));
        // Without room past 4001 entries, a refusal could come from the capacity, and the case
        // would not test the frame limit.
        ASSERT_GT(temp_capacity(), 4001u);
        ASSERT_TRUE(temp_goto(render_screen, 0));
        copy_screen(render_screen, &undo_screen);
        clear_message_log();
        // An unchanged count means the growth was refused, which must give false and a single
        // message.
        const bool refused = c.frames_after == c.loaded;
        EXPECT_EQ(c.grow(), !refused);
        EXPECT_EQ(temp_frames(), c.frames_after);
        EXPECT_EQ(count_in_log("No more than 4000 frames!"), refused ? 1 : 0);
        // The ring entry still turns the last frame back into frame 0.
        Screen* s = screen_create_full();
        ASSERT_TRUE(temp_goto(s, temp_frames() - 1));
        ASSERT_TRUE(temp_read_frame(s, temp_frames(), false));
        EXPECT_TRUE(picture_from(s) == picture_of(1));
        screen_free(s);
        temp_close();
    }
}

TEST_F(FramesTest, MultiplyStopsAtItsFirstRefusal) {
    ASSERT_NO_FATAL_FAILURE(start_flic(2));
    ASSERT_TRUE(frames_insert(1498, 1));  // 1500 frames
    clear_message_log();
    // Tripling 1500 frames would need 4500. Copies made before the refusal stay, so the flic ends
    // full at 4000 instead of going back to 1500, and the message comes once rather than for each
    // remaining frame.
    EXPECT_FALSE(frames_multiply(3));
    EXPECT_EQ(count_in_log("No more than 4000 frames!"), 1);
    EXPECT_EQ(temp_frames(), 4000);
    EXPECT_EQ(temp_capacity(), 4001u);
}

TEST_F(FramesTest, TheQuestionsOfTheFrameCount) {
    ASSERT_NO_FATAL_FAILURE(start_flic(5, 4));
    script_questions();
    // Chopping is asked about; a "no" keeps every frame.
    answers().numbers = {2};
    answers().yes = {false};
    frames_count_prompt();
    EXPECT_EQ(answers().asked,
              (std::vector<std::string>{"How many frames do you want in this flic?",
                                        "This will chop off frames at the end ok?"}));
    EXPECT_EQ(temp_frames(), 5);
    answers() = {};
    answers().numbers = {2};
    answers().yes = {true};
    frames_count_prompt();
    EXPECT_EQ(temp_frames(), 2);
    EXPECT_EQ(temp_current_frame(), 1);

    answers() = {};
    answers().numbers = {3};
    frames_insert_prompt();
    EXPECT_EQ(answers().asked,
              (std::vector<std::string>{"How many frames to insert at current frame?"}));
    EXPECT_EQ(temp_frames(), 5);

    answers() = {};
    answers().yes = {false, true};
    frames_delete_one_prompt();
    EXPECT_EQ(temp_frames(), 5);
    frames_delete_one_prompt();
    EXPECT_EQ(temp_frames(), 4);
    EXPECT_EQ(answers().asked,
              (std::vector<std::string>{"Delete this frame?", "Delete this frame?"}));

    answers() = {};
    answers().numbers = {2};
    frames_delete_prompt();
    // A yes-or-no question would be recorded here too; this deletion asks for the count alone.
    EXPECT_EQ(
        answers().asked,
        (std::vector<std::string>{"How many frames (starting from current frame) to delete?"}));
    EXPECT_EQ(temp_frames(), 2);
    // The pictures went from 0, 1 after the cut to 0, 1, 1, 1, 1 after inserting 3, lost one copy
    // to the single deletion, and are 0, 1 again after deleting 2 at frame 1.
    expected = {expected[0], expected[1]};
    expect_stored();
}

// The counts typed into the insert and delete questions are kept past the slider's 100: an
// insertion that would pass 4000 frames is still refused with its message, and a deletion
// stops before the flic's last frame.
TEST_F(FramesTest, TypedCountsPastTheSlidersRangeAreKept) {
    struct Case {
        const char* what;
        void (*prompt)();
        int at, typed;
        int frames_after;
        int refused;
    };
    // 3991 is the smallest count that fails here: 10 + 3991 = 4001. Deleting from frame 3 leaves
    // frames 0 to 2, while from frame 0 one frame has to remain.
    const Case cases[] = {
        {"insert 150", frames_insert_prompt, 3, 150, 160, 0},
        {"insert past 4000 frames", frames_insert_prompt, 3, 3991, 10, 1},
        {"delete 150 from frame 3", frames_delete_prompt, 3, 150, 3, 0},
        {"delete 150 from frame 0", frames_delete_prompt, 0, 150, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(start_flic(10, c.at));
        script_questions();
        answers() = {};
        answers().numbers = {c.typed};
        c.prompt();
        EXPECT_EQ(temp_frames(), c.frames_after);
        EXPECT_EQ(count_in_log("No more than 4000 frames!"), c.refused);
        temp_close();
    }
}

}  // namespace
}  // namespace kx::test
