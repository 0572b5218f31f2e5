#include <vector>

#include "flic/frames/frame_fields.h"
#include "frames_fixture.h"
#include "input/input.h"
#include "platform/headless/headless.h"

namespace kx::test {
namespace {

struct Shown {
    int frame;
    uint32_t jiffy;
    Picture before;  // the picture on the screen just before the frame was decoded
};
std::vector<Shown>& shown() {
    static std::vector<Shown> s;
    return s;
}
void record_frame(int frame, uint32_t jiffy) {
    shown().push_back({frame, jiffy, picture_from(render_screen)});
}

std::vector<int> shown_frames() {
    std::vector<int> frames;
    for (const Shown& s : shown()) frames.push_back(s.frame);
    return frames;
}

class PlayTest : public FramesTest {
  protected:
    void SetUp() override {
        // The play waits on the clock with nothing scripted; that is no request to close.
        headless::configure({.quit_at_end_of_script = false});
        ASSERT_TRUE(init_mouse());
        shown().clear();
        set_play_frame_hook(record_frame);
    }
};

TEST_F(PlayTest, AOneFrameFlicPlaysItsRingFrame) {
    ASSERT_NO_FATAL_FAILURE(start_flic(1));
    temp_set_speed(0);
    EXPECT_TRUE(frame_play(4));
    EXPECT_EQ(shown_frames(), (std::vector<int>{1, 1, 1, 1}));
    expect_showing(0);
}

TEST_F(PlayTest, PlayingGoesThroughTheRingFrameToFrame1) {
    ASSERT_NO_FATAL_FAILURE(start_flic(3, 2));
    temp_set_speed(1);
    EXPECT_TRUE(frame_play(4));
    ASSERT_EQ(shown_frames(), (std::vector<int>{3, 1, 2, 3}));
    // Stopped on the ring position: frame 0.
    expect_showing(0);
    EXPECT_TRUE(shown()[1].before == expected[0]);
}

TEST_F(PlayTest, FramesAreDueOnAFixedSchedule) {
    ASSERT_NO_FATAL_FAILURE(start_flic(4));
    constexpr uint16_t kSpeed = 6;
    temp_set_speed(kSpeed);
    const uint32_t start = jiffies();
    EXPECT_TRUE(frame_play(9));
    ASSERT_EQ(shown().size(), 9u);
    // Decoding with show takes a retrace of its own; it must not push the later frames back.
    for (size_t k = 0; k < shown().size(); ++k)
        EXPECT_EQ(shown()[k].jiffy, start + (k + 1) * kSpeed) << k;
}

TEST_F(PlayTest, AKeyARightPressOrACloseRequestStopsPlaying) {
    for (int how = 0; how < 3; ++how) {
        SCOPED_TRACE(how);
        shown().clear();
        ASSERT_NO_FATAL_FAILURE(start_flic(5));
        temp_set_speed(2);
        headless::queue_wait(9);
        if (how == 0) headless::queue_key('x');
        if (how == 1) headless::queue_buttons(kMouseRight);
        if (how == 2) request_quit();
        EXPECT_FALSE(frame_play(kPlayUntilStopped));
        EXPECT_EQ(shown().size(), how < 2 ? 4u : 0u);
        // Wherever it stopped, the frame shown is the current frame.
        expect_showing(temp_current_frame());
        headless::queue_buttons(0);
        poll_input();
        temp_close();
    }
}

TEST_F(PlayTest, AFrameThatFailsStopsThePlayOnTheStartingFrame) {
    ASSERT_NO_FATAL_FAILURE(start_flic(5, 1));
    temp_set_speed(0);
    temp_set_entry(3, {0, 16});
    EXPECT_FALSE(frame_play(kPlayUntilStopped));
    EXPECT_EQ(shown_frames(), (std::vector<int>{2, 3}));
    expect_showing(1);
}

TEST_F(PlayTest, PlayingARangeStartsOnItsFirstFrame) {
    ASSERT_NO_FATAL_FAILURE(start_flic(6, 4));
    temp_set_speed(0);
    EXPECT_TRUE(play_range(3, 7));  // through the ring frame into frame 1
    ASSERT_EQ(shown_frames(), (std::vector<int>{4, 5, 6, 1}));
    EXPECT_TRUE(shown()[0].before == expected[3]);
    expect_showing(1);
}

TEST_F(PlayTest, SegmentFlipPlaysStoredFramesAndKeepsTheEdit) {
    ASSERT_NO_FATAL_FAILURE(start_flic(6, 4));
    temp_set_speed(0);
    settings.set(field::segment_start, 3);
    settings.set(field::segment_end, 1);
    const Picture edit = picture_of(300);
    show_picture(edit, render_screen);
    note_picture_changed();
    segment_flip();
    ASSERT_EQ(shown_frames(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(shown()[0].before == expected[1]);
    EXPECT_TRUE(shown()[1].before == expected[2]);
    EXPECT_EQ(temp_current_frame(), 4);
    EXPECT_TRUE(frame_dirty());
    EXPECT_TRUE(picture_from(render_screen) == edit);
    EXPECT_TRUE(picture_from(&undo_screen) == expected[4]);
    expect_stored();
}

TEST_F(PlayTest, FlipFiveLeavesTheStoredSpeedAlone) {
    ASSERT_NO_FATAL_FAILURE(start_flic(8, 6));
    temp_set_speed(0);
    flip_five();
    ASSERT_EQ(shown_frames(), (std::vector<int>{3, 4, 5, 6}));
    EXPECT_TRUE(shown()[0].before == expected[2]);
    expect_showing(6);

    // A speed whose double does not fit in 16 bits comes back unchanged; a key ends the wait.
    shown().clear();
    temp_set_speed(40000);
    headless::queue_wait(3);
    headless::queue_key('x');
    flip_five();
    EXPECT_EQ(temp_speed(), 40000);
    EXPECT_TRUE(shown().empty());
    expect_showing(6);
}

TEST_F(PlayTest, SegmentLoopRunsUntilStopped) {
    ASSERT_NO_FATAL_FAILURE(start_flic(4, 0));
    temp_set_speed(1);
    settings.set(field::segment_start, 1);
    settings.set(field::segment_end, 2);
    headless::queue_wait(40);
    headless::queue_key('x');
    segment_loop();
    // Shows 2 each time round; more than once before the key.
    std::vector<int> frames = shown_frames();
    EXPECT_GE(frames.size(), 2u);
    for (int f : frames) EXPECT_EQ(f, 2);
    expect_showing(0);
}

}  // namespace
}  // namespace kx::test
