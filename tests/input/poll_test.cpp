/*
 * Drives the input poll with scripted mouse, shift and key changes and checks what a poll leaves
 * in the shared input state. A test queues changes through the headless functions, lets poll_input
 * or a wait loop take them from the queue, then compares buttons, positions and flags. State
 * carries over from poll to poll, so the order of the queued changes is part of what is tested.
 * Tests that do not use the fixture configure and reset the headless world, clear the state and
 * call init_mouse before they queue anything. The last tests install macro hooks that watch the
 * input or replace it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_fixture.h"

namespace kx {
namespace {

using test::InputTest;

// Stands for any key that is not an arrow, so a poll must report it through key_hit and key.
constexpr uint16_t kKeyA = 0x1E61;

// One poll of a scripted sequence and what it must leave in the input state.
struct ButtonStep {
    int mouse;  // buttons held after this poll; -1 for no change
    uint16_t buttons;
    // A press is fresh only in the poll where its button goes from up to down, while changed is
    // also true for a release.
    bool fresh_left, fresh_right, changed;
};

TEST_F(InputTest, AFreshPressIsDownNowAndUpInThePollBefore) {
    // Each step starts from the buttons the step before left. Left stays down through the first
    // three, so it is fresh only in the first; adding right in the third makes right alone fresh.
    // The last step finds right fresh a second time because the step before released it.
    const ButtonStep steps[] = {
        {kMouseLeft, kButtonLeft, true, false, true},
        {-1, kButtonLeft, false, false, false},
        {kMouseLeft | kMouseRight, kButtonLeft | kButtonRight, false, true, true},
        {kMouseRight, kButtonRight, false, false, true},
        {-1, kButtonRight, false, false, false},
        {0, 0, false, false, true},
        {kMouseRight, kButtonRight, false, true, true},
    };
    int n = 0;
    for (const ButtonStep& step : steps) {
        // Zero is a real value here, all buttons released, so "no change" needs a negative number.
        // It becomes one quiet poll in the script.
        if (step.mouse < 0) {
            headless::queue_wait(1);
        } else {
            headless::queue_buttons(step.mouse);
        }
        poll_input();
        SCOPED_TRACE("step " + std::to_string(n++));
        EXPECT_EQ(in.buttons, step.buttons);
        EXPECT_EQ(fresh_press(kButtonLeft), step.fresh_left);
        EXPECT_EQ(fresh_press(kButtonRight), step.fresh_right);
        EXPECT_EQ(in.changed, step.changed);
        // The pointer does not move in this script, so the change point equals the present
        // position. After a move it is the position before it, as the next test shows.
        if (step.changed) {
            EXPECT_EQ(in.change_x, in.screen_x);  // a button change records where it happened
            EXPECT_EQ(in.change_y, in.screen_y);
        }
    }
}

// The pointer starts at (160, 100). The move to (10, 20) leaves that start in both prev and
// change, and raw_x counts quarter pixels: 4 x 10 = 40.
TEST_F(InputTest, AMoveRecordsThePositionBeforeIt) {
    headless::queue_move(10, 20);
    poll_input();
    EXPECT_TRUE(in.changed);
    EXPECT_EQ(in.prev_x, 160);
    EXPECT_EQ(in.prev_y, 100);
    EXPECT_EQ(in.change_x, 160);
    EXPECT_EQ(in.change_y, 100);
    EXPECT_EQ(in.screen_x, 10);
    EXPECT_EQ(in.screen_y, 20);
    EXPECT_EQ(in.raw_x, 40);
    EXPECT_EQ(in.x, 10);

    // Moving to the same point is no change, yet prev still catches up with the present position,
    // from 160 to 10.
    headless::queue_move(10, 20);
    poll_input();
    EXPECT_FALSE(in.changed);
    EXPECT_EQ(in.prev_x, 10);
}

// Both keys wait in the queue before the first poll. Each poll takes one, and the third finds none
// and clears key_hit.
TEST_F(InputTest, KeysAreReadOnePerPoll) {
    headless::queue_key(kKeyA);
    headless::queue_key(kKeyRight);
    poll_input();
    EXPECT_TRUE(in.key_hit);
    EXPECT_EQ(in.key, kKeyA);
    poll_input();
    EXPECT_TRUE(in.key_hit);  // with a mouse, the arrows are keys like any other
    EXPECT_EQ(in.key, kKeyRight);
    poll_input();
    EXPECT_FALSE(in.key_hit);
    EXPECT_EQ(in.screen_x, 160);
}

struct KeyboardCase {
    const char* what;
    // Shift flags held for the whole case; they are queued once, before the keys.
    int shift;
    std::vector<int> keys;
    // Position after the last key, counted from (0, 0), where a cleared state starts. Four presses
    // of the right arrow give 4 x 4 = 16.
    int16_t screen_x, screen_y;
    uint16_t buttons;
    // Describes the last poll only, so the key that is to be reported must come last in keys.
    bool key_hit;
    uint16_t key;
};

TEST(KeyboardOnly, ShiftKeysAreTheButtonsAndArrowsMoveFourPixels) {
    const KeyboardCase cases[] = {
        {"left shift drags right",
         kShiftLeft,
         {kKeyRight, kKeyRight, kKeyRight, kKeyRight},
         16,
         0,
         kButtonLeft,
         false,
         0},
        {"right shift is the right button", kShiftRight, {kKeyDown}, 0, 4, kButtonRight, false, 0},
        {"both shifts", kShiftLeft | kShiftRight, {}, 0, 0, kButtonLeft | kButtonRight, false, 0},
        {"ctrl is no button", kShiftCtrl, {}, 0, 0, 0, false, 0},
        {"up and left stop at the edge", 0, {kKeyUp, kKeyLeft}, 0, 0, 0, false, 0},
        {"down and back up", 0, {kKeyDown, kKeyDown, kKeyDown, kKeyUp}, 0, 8, 0, false, 0},
        {"right and back", 0, {kKeyRight, kKeyRight, kKeyLeft}, 4, 0, 0, false, 0},
        {"other keys are reported", 0, {kKeyRight, kKeyA}, 4, 0, 0, true, kKeyA},
        // Arrows are matched as whole codes: a keypad 8 with its character is a key.
        {"keypad digit is a key", 0, {0x4838}, 0, 0, 0, true, 0x4838},
    };
    for (const KeyboardCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case builds its world anew. Without the cleared state the pointer would start
        // where the last case left it, and the expected positions all count from the top left
        // corner. The mouse must be switched off before init_mouse looks for one, which is why it
        // returns false here.
        headless::configure(headless::Options{.no_mouse = true, .quit_at_end_of_script = false});
        headless::reset();
        input_state() = InputState{};
        test::use_default_zoom_and_grid();
        EXPECT_FALSE(init_mouse());
        InputState& in = input_state();
        headless::queue_shift(c.shift);
        // This poll takes in the shift state before any key, so a case with an empty key list is
        // polled too.
        poll_input();
        for (int key : c.keys) {
            headless::queue_key(key);
            poll_input();
            EXPECT_EQ(in.buttons, c.buttons);  // the shift state holds through every poll
        }
        EXPECT_EQ(in.screen_x, c.screen_x);
        EXPECT_EQ(in.screen_y, c.screen_y);
        EXPECT_EQ(in.buttons, c.buttons);
        EXPECT_EQ(in.key_hit, c.key_hit);
        // Without a hit, key may hold an older value, so it is compared only when a key was
        // reported.
        if (c.key_hit) {
            EXPECT_EQ(in.key, c.key);
        }
    }
}

TEST(KeyboardOnly, TheFarEdgesHoldTheAccumulators) {
    headless::configure(headless::Options{.no_mouse = true, .quit_at_end_of_script = false});
    headless::reset();
    input_state() = InputState{};
    test::use_default_zoom_and_grid();
    init_mouse();
    // 90 presses of 4 pixels would come to 360 in each direction, past both 319 and 199. The step
    // does not divide the edge evenly either: 80 presses make 320, which must be held at 319.
    for (int i = 0; i < 90; ++i) {
        headless::queue_key(kKeyRight);
        headless::queue_key(kKeyDown);
    }
    while (headless::pending_changes() > 0) poll_input();
    // The accumulators must stop at the edge along with the pointer. If they ran on, the way back
    // would begin with presses that move nothing.
    EXPECT_EQ(input_state().raw_x, 4 * 319);
    EXPECT_EQ(input_state().raw_y, 4 * 199);
    EXPECT_EQ(input_state().screen_x, 319);
    EXPECT_EQ(input_state().screen_y, 199);
}

// F3 and F4 are turned into left clicks and so never show up as key hits. F3 also stores the
// pointer position in the settings, where F4 finds it.
TEST_F(InputTest, F3RemembersThePointAndF4ClicksThere) {
    headless::queue_move(100, 50);
    headless::queue_key(kKeyF3);
    poll_all();
    EXPECT_FALSE(in.key_hit);
    EXPECT_TRUE(fresh_press(kButtonLeft));
    EXPECT_EQ(settings.get(field::f3_x), 100);
    EXPECT_EQ(settings.get(field::f3_y), 50);

    headless::queue_wait(1);  // the click of F3 lasts one poll
    // The pointer goes elsewhere before F4, so that the remembered point (100, 50) can be told
    // from the present one.
    headless::queue_move(7, 190);
    headless::queue_key(kKeyF4);
    poll_input();
    EXPECT_EQ(in.buttons, 0);
    poll_all();
    EXPECT_FALSE(in.key_hit);
    EXPECT_TRUE(fresh_press(kButtonLeft));
    EXPECT_TRUE(in.changed);
    EXPECT_EQ(in.x, 100);
    EXPECT_EQ(in.y, 50);
    EXPECT_EQ(in.screen_x, 7);  // the pointer itself stays where it is
    EXPECT_EQ(in.screen_y, 190);
}

// F3 must store the display point, not the picture point, because F4 maps it through the zoom
// again. With scale 2 and the window at (80, 50), display x 100 gives 100 / 2 + 80 = 130. Had 130
// been stored, the second mapping would give 145.
TEST_F(InputTest, F4UnderZoomGivesThePicturePointUnderTheRememberedDisplayPoint) {
    settings.set(field::zoom_on, 1);
    headless::queue_move(100, 50);
    headless::queue_key(kKeyF3);
    headless::queue_move(0, 0);
    headless::queue_key(kKeyF4);
    poll_all();
    EXPECT_TRUE(fresh_press(kButtonLeft));
    EXPECT_EQ(in.x, 100 / 2 + 80);
    EXPECT_EQ(in.y, 50 / 2 + 50);
}

struct MappingCase {
    int16_t screen_x, screen_y, x, y;
};

// Snapping goes to the nearest grid line with halves going up: 14 becomes 10 and 15 becomes 20. At
// the far corner 319 would round to 320, so the result is held at 319, and 199 likewise. Only x
// and y snap; the screen position stays exact.
TEST_F(InputTest, TheGridSnapsThePicturePosition) {
    settings.set(field::grid_on, 1);
    settings.set(field::grid_w, 10);
    settings.set(field::grid_h, 10);
    const MappingCase cases[] = {
        {14, 15, 10, 20},     {15, 14, 20, 10},     {4, 5, 0, 10},
        {319, 199, 319, 199}, {314, 194, 310, 190},
    };
    for (const MappingCase& c : cases) {
        headless::queue_move(c.screen_x, c.screen_y);
        poll_input();
        EXPECT_EQ(in.screen_x, c.screen_x);
        EXPECT_EQ(in.x, c.x) << "at " << c.screen_x << "," << c.screen_y;
        EXPECT_EQ(in.y, c.y) << "at " << c.screen_x << "," << c.screen_y;
    }
}

// At scale 4 a picture pixel covers 4 x 4 display pixels, so x = 240 + screen_x / 4, rounded down.
// Display columns 0 to 3 all give 240, column 4 gives 241, and column 319 gives 240 + 79 = 319,
// the last one of the picture.
TEST_F(InputTest, TheZoomViewMapsTheDisplayOntoItsWindow) {
    settings.set(field::zoom_on, 1);
    settings.set(field::zoom_scale, 4);
    settings.set(field::zoom_x, 240);
    settings.set(field::zoom_y, 150);
    const MappingCase cases[] = {
        {0, 0, 240, 150},
        {3, 3, 240, 150},
        {4, 7, 241, 151},
        {319, 199, 319, 199},
    };
    for (const MappingCase& c : cases) {
        headless::queue_move(c.screen_x, c.screen_y);
        poll_input();
        EXPECT_EQ(in.x, c.x) << "at " << c.screen_x << "," << c.screen_y;
        EXPECT_EQ(in.y, c.y) << "at " << c.screen_x << "," << c.screen_y;
    }

    // The last case left the pointer at (319, 199), which maps to itself when the zoom is off. No
    // poll runs before the check; remap_pointer works from the position already held.
    settings.set(field::zoom_on, 0);
    remap_pointer();
    EXPECT_EQ(in.x, 319);
    EXPECT_EQ(in.y, 199);
}

struct CellStep {
    int16_t x, y;
    bool in_tool;
    bool changed;
};

// A cell is the 4 x 4 block of display pixels that shows one picture pixel. From (100, 100) to
// (103, 103) both coordinates divide to 25, so nothing changes; 104 divides to 26 and does. The
// last step stays in cell (26, 26) but counts as a change, because in_tool is off.
TEST_F(InputTest, InAToolUnderZoomOnlyAMoveToAnotherCellIsAChange) {
    settings.set(field::zoom_on, 1);
    settings.set(field::zoom_scale, 4);
    headless::queue_move(100, 100);
    poll_input();
    const CellStep steps[] = {
        {101, 100, true, false}, {103, 103, true, false}, {104, 103, true, true},
        {107, 103, true, false}, {107, 104, true, true},  {107, 105, false, true},
    };
    for (const CellStep& step : steps) {
        // The poll reads this flag when it decides about a change, so it has to be set first.
        in.in_tool = step.in_tool;
        headless::queue_move(step.x, step.y);
        poll_input();
        EXPECT_EQ(in.changed, step.changed) << "to " << step.x << "," << step.y;
        EXPECT_EQ(in.screen_x, step.x);  // the pointer itself always follows
    }
}

TEST_F(InputTest, SmoothingFollowsTheHistoryAndSettlesOnAStillPointer) {
    // Starts the history from the present position, (160, 100); the sums below count on the older
    // entries all holding it.
    reset_history();
    in.smoothing = true;
    headless::queue_move(100, 40);
    // Quiet polls for the loop below. The history moves on in them too, which lets the smoothed
    // position catch up with a pointer at rest.
    headless::queue_wait(3);
    // From (160, 100): (8 x 100 + 7 x 160 + 7) div 15 = 128, (8 x 40 + 7 x 100 + 7) div 15 = 68.
    poll_input();
    EXPECT_EQ(in.smooth_x, 128);
    EXPECT_EQ(in.smooth_y, 68);
    // After three more polls the entries 0 to 3 all hold (100, 40), so the weighted mean is that
    // point itself and the rounding adds nothing: (15 x 100 + 7) div 15 = 100.
    for (int i = 0; i < 3; ++i) poll_input();
    EXPECT_EQ(in.smooth_x, 100);
    EXPECT_EQ(in.smooth_y, 40);
    EXPECT_EQ(history_at(in.history, 3).x, 100);
}

TEST_F(InputTest, WithoutSmoothingTheSmoothedPositionIsLeftAlone) {
    headless::queue_move(100, 40);
    poll_input();
    EXPECT_EQ(in.smooth_x, 0);
    EXPECT_EQ(history_at(in.history, 0).x, 100);  // the history is kept all the same
}

// A reader must test key_hit before it uses key, since key alone does not tell a new key from an
// old one.
TEST_F(InputTest, AnEmptyPollLeavesTheLastKeyButClearsKeyHit) {
    headless::queue_key(kKeyA);
    poll_input();
    poll_input();
    EXPECT_FALSE(in.key_hit);
    EXPECT_EQ(in.key, kKeyA);
}

TEST_F(InputTest, SkipNextPollLeavesEverythingForTheNextReader) {
    headless::queue_buttons(kMouseLeft);
    poll_input();
    ASSERT_TRUE(fresh_press(kButtonLeft));
    skip_next_poll();
    headless::queue_buttons(0);
    poll_input();
    EXPECT_TRUE(fresh_press(kButtonLeft));  // the same click is seen again
    // The release is still queued, so the skipped poll took nothing from the script. The poll
    // after it picks the release up.
    EXPECT_EQ(headless::pending_changes(), 1);
    poll_input();
    EXPECT_EQ(in.buttons, 0);
}

// ---- The close request -----------------------------------------------------------------------

TEST_F(InputTest, ACloseRequestBecomesAlternatingRightClicksAndDropsKeys) {
    headless::queue_buttons(kMouseLeft);
    poll_input();
    request_quit();
    // The request must alternate, because a right button that stayed down would be a fresh press
    // only once, and a later wait for a click would not end. The left button held before is
    // dropped at the first poll.
    const uint16_t expected[] = {kButtonRight, 0, kButtonRight, 0};
    for (uint16_t buttons : expected) {
        // A key is ready for each poll, so key_hit can stay false only because the key is dropped.
        headless::queue_key(kKeyA);
        poll_input();
        EXPECT_EQ(in.buttons, buttons);
        EXPECT_EQ(fresh_press(kButtonRight), buttons != 0);
        EXPECT_TRUE(in.changed);
        EXPECT_FALSE(in.key_hit);
    }
}

// With right already down, a further press would not be fresh. The release comes first and the
// press one poll later.
TEST_F(InputTest, ACloseRequestWhileTheRightButtonIsHeldReleasesItFirst) {
    headless::queue_buttons(kMouseRight);
    poll_input();
    request_quit();
    poll_input();
    EXPECT_EQ(in.buttons, 0);
    poll_input();
    EXPECT_TRUE(fresh_press(kButtonRight));
}

TEST(CloseRequest, TheEndOfTheScriptEndsEveryWait) {
    headless::configure(headless::Options{});  // the script's end is a close request
    headless::reset();
    input_state() = InputState{};
    test::use_default_zoom_and_grid();
    init_mouse();
    headless::queue_buttons(kMouseLeft);
    headless::queue_move(20, 20);

    wait_input();  // the press
    EXPECT_TRUE(fresh_press(kButtonLeft));
    // The wait takes the queued move and goes on. The script is then empty, which raises the
    // request, and its right press ends the wait.
    wait_click();  // the move is no click; the close request is
    EXPECT_TRUE(fresh_press(kButtonRight));
    EXPECT_TRUE(quit_requested());
    wait_release();
    EXPECT_EQ(input_state().buttons & kButtonLeft, 0);
    wait_click();
    EXPECT_TRUE(fresh_press(kButtonRight));
    // A result of 0 says that the wait was cut short before its time; here the repeated right
    // presses do it.
    EXPECT_EQ(wait_until(jiffies() + 1000), 0);
    wait_input();
    EXPECT_TRUE(input_state().changed);
}

// ---- Wait loops ------------------------------------------------------------------------------

TEST_F(InputTest, WaitInputReturnsOnAMoveAButtonOrAKey) {
    // The first wait_input passes over five quiet polls and stops at the first move, which leaves
    // the second one queued.
    headless::queue_wait(5);
    headless::queue_move(30, 30);
    headless::queue_move(31, 30);
    wait_input();
    EXPECT_EQ(in.screen_x, 30);
    EXPECT_EQ(headless::pending_changes(), 1);
    headless::queue_wait(2);
    headless::queue_buttons(kMouseLeft);
    // Two waits are needed: the first returns on the move still queued from above, the second
    // passes the quiet polls and returns on the button.
    wait_input();
    wait_input();
    EXPECT_EQ(in.screen_x, 31);
    EXPECT_TRUE(fresh_press(kButtonLeft));
    headless::queue_key(kKeyA);
    wait_input();
    EXPECT_TRUE(in.key_hit);
}

// The first wait passes the move to 30 and ends on the right press. The second passes the release
// and the move to 40 and ends on the left press, so the move to 50 is still queued. The third
// passes that move and ends on the key.
TEST_F(InputTest, WaitClickIgnoresMovesAndReleases) {
    headless::queue_move(30, 30);
    headless::queue_buttons(kMouseRight);
    headless::queue_buttons(0);
    headless::queue_move(40, 30);
    headless::queue_buttons(kMouseLeft);
    headless::queue_move(50, 30);
    wait_click();
    EXPECT_TRUE(fresh_press(kButtonRight));
    wait_click();
    EXPECT_TRUE(fresh_press(kButtonLeft));
    EXPECT_EQ(in.screen_x, 40);
    headless::queue_key(kKeyA);
    wait_click();
    EXPECT_TRUE(in.key_hit);
}

TEST_F(InputTest, WaitReleaseRunsWhileTheLeftButtonIsHeld) {
    wait_release();  // nothing held: returns without polling
    headless::queue_buttons(kMouseLeft);
    poll_input();
    headless::queue_wait(3);
    // Only the left button counts: the wait goes on while right is pressed as well and ends when
    // left goes up, though right is still down. The move behind it stays in the queue.
    headless::queue_buttons(kMouseLeft | kMouseRight);  // the right button changes nothing
    headless::queue_buttons(kMouseRight);
    headless::queue_move(1, 1);
    wait_release();
    EXPECT_EQ(in.buttons, kButtonRight);
    EXPECT_EQ(headless::pending_changes(), 1);
}

TEST_F(InputTest, PollTimesCountsPollsAndStopsEarlyOnAChangeOrAKey) {
    headless::queue_move(1, 1);
    headless::queue_move(2, 2);
    headless::queue_wait(10);
    // A quiet poll counts as one pending entry, so 2 moves and 10 quiet polls make 12, and five
    // polls leave 7. The moves do not stop poll_n.
    poll_n(5);
    EXPECT_EQ(headless::pending_changes(), 7);
    EXPECT_EQ(in.screen_x, 2);
    poll_all();

    headless::queue_wait(2);
    headless::queue_move(3, 3);
    headless::queue_wait(10);
    // Takes the two quiet polls and the move, then stops with 7 of its 10 polls unused.
    poll_until_change(10);
    EXPECT_EQ(in.screen_x, 3);
    EXPECT_EQ(headless::pending_changes(), 10);
    poll_all();

    headless::queue_key(kKeyA);
    headless::queue_wait(10);
    // The key ends poll_n after a single poll, so all ten quiet ones remain.
    poll_n(5);
    EXPECT_TRUE(in.key_hit);
    EXPECT_EQ(headless::pending_changes(), 10);
}

// The result tells how the wait ended: 1 when the time was reached, 0 when a right press or a key
// cut it short.
TEST_F(InputTest, WaitUntilEndsOnTheTimeARightPressOrAKey) {
    uint32_t start = jiffies();
    EXPECT_EQ(wait_until(start + 10), 1);
    EXPECT_TRUE(jiffies_reached(start + 10));

    headless::queue_wait(2);
    headless::queue_buttons(kMouseLeft);  // a left press does not stop it
    headless::queue_buttons(kMouseRight);
    start = jiffies();
    EXPECT_EQ(wait_until(start + 100), 0);
    EXPECT_FALSE(jiffies_reached(start + 100));

    headless::queue_key(kKeyA);
    EXPECT_EQ(wait_until(jiffies() + 100), 0);
}

TEST_F(InputTest, WaitJiffiesWaitsAtLeastThatLong) {
    uint32_t start = jiffies();
    wait_jiffies(25);
    // The difference is unsigned, so it stays right even if the counter wraps during the wait. One
    // jiffy more than asked is allowed.
    EXPECT_GE(jiffies() - start, 25u);
    EXPECT_LE(jiffies() - start, 26u);
}

// ---- Macro hooks -----------------------------------------------------------------------------

struct Seen {
    bool outside_wait;
    bool click_wait;
};
// Kept outside the test because the hooks are plain functions or lambdas that capture nothing.
std::vector<Seen> seen_by_recorder;
// The playback hook reads this at each call, so a test can end the playback without installing the
// hooks again.
bool pretend_playing = false;
int sync_calls = 0;

void note_poll(bool click_wait) {
    seen_by_recorder.push_back({input_state().outside_wait, click_wait});
}

TEST_F(InputTest, TheRecorderSeesWhetherAWaitLoopRuns) {
    install_macro_hooks({nullptr, nullptr, note_poll, [] { ++sync_calls; }});
    // One change for each of the three calls below, so each makes a single poll and the recorder
    // gets exactly three entries.
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    headless::queue_buttons(kMouseLeft);
    poll_input();
    wait_input();
    wait_click();
    ASSERT_EQ(seen_by_recorder.size(), 3u);
    EXPECT_TRUE(seen_by_recorder[0].outside_wait);
    EXPECT_FALSE(seen_by_recorder[0].click_wait);
    EXPECT_FALSE(seen_by_recorder[1].outside_wait);
    EXPECT_FALSE(seen_by_recorder[1].click_wait);
    EXPECT_FALSE(seen_by_recorder[2].outside_wait);
    EXPECT_TRUE(seen_by_recorder[2].click_wait);
    EXPECT_TRUE(in.outside_wait);
    EXPECT_FALSE(in.click_wait);
    EXPECT_EQ(sync_calls, 0);
    // The time is already reached, so nothing is waited for, yet the sync hook still runs once.
    // The polls and waits above did not call it.
    wait_until(jiffies());
    EXPECT_EQ(sync_calls, 1);
}

TEST_F(InputTest, PlaybackReplacesTheInputAndSkipsTheRetraceWait) {
    pretend_playing = true;
    install_macro_hooks({[] { return pretend_playing; },
                         [] {
                             InputState& s = input_state();
                             s.buttons = kButtonLeft | kButtonMenu;
                             // Positions from the playback hook are held to the display like
                             // others: 400 becomes 319 in screen_x and in x.
                             s.screen_x = 400;  // out of a damaged file
                             s.screen_y = 12;
                         },
                         nullptr, nullptr});
    headless::queue_buttons(kMouseRight);
    poll_input();
    EXPECT_EQ(in.buttons, kButtonLeft | kButtonMenu);
    EXPECT_EQ(in.screen_x, 319);
    EXPECT_EQ(in.x, 319);
    EXPECT_EQ(in.screen_y, 12);

    uint32_t before = jiffies();
    idle();
    EXPECT_EQ(jiffies(), before);  // no retrace wait while playing
    wait_jiffies(5);               // and yet timed waits still end
    EXPECT_TRUE(jiffies_reached(before + 5));

    // The same hook now reports no playback, and idle takes its one jiffy again.
    pretend_playing = false;
    before = jiffies();
    idle();
    EXPECT_EQ(jiffies(), before + 1);
}

}  // namespace
}  // namespace kx
