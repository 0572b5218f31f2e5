// The headless backend: scripted input, deterministic clock, display and palette in memory.
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"

namespace kx {
namespace {

// Goes through the installed backend, not headless::backend(), so a test that installs its own
// copy reaches that copy here as well.
const Backend& device() {
    return backend();
}

struct Snapshot {
    int x, y, buttons, shift;
    bool key;
    bool operator==(const Snapshot&) const = default;
};

// Reads without polling, so it shows the state as the last poll left it. key_waiting only looks at
// the key and read_key takes it, so repeated snapshots do not disturb each other.
Snapshot snapshot() {
    Snapshot s{};
    device().mouse_position(&s.x, &s.y);
    s.buttons = device().mouse_buttons();
    s.shift = device().shift_state();
    s.key = device().key_waiting();
    return s;
}

// Pointer, button, shift and key changes share one queue and come out in the order they went in.
// Row i of the table is the state after poll i + 1, and each row differs from the one before in
// one thing.
TEST(HeadlessTest, EachPollAppliesOneChange) {
    headless::queue_move(10, 20);
    headless::queue_buttons(kMouseLeft);
    headless::queue_shift(kShiftLeft);
    headless::queue_key(0x1E61);
    headless::queue_buttons(0);
    EXPECT_EQ(headless::pending_changes(), 5);
    const Snapshot expected[] = {
        {10, 20, 0, 0, false},
        {10, 20, kMouseLeft, 0, false},
        {10, 20, kMouseLeft, kShiftLeft, false},
        {10, 20, kMouseLeft, kShiftLeft, true},
        {10, 20, 0, kShiftLeft, true},
    };
    // Until the first poll nothing queued shows, and the pointer rests in the middle of the
    // display.
    EXPECT_EQ(snapshot(), (Snapshot{kDisplayWidth / 2, kDisplayHeight / 2, 0, 0, false}));
    for (const Snapshot& after : expected) {
        device().poll_devices();
        EXPECT_EQ(snapshot(), after) << "after poll " << (&after - expected) + 1;
    }
    // The key arrived with the fourth poll and was still waiting after the fifth; read_key is what
    // removes it.
    EXPECT_EQ(device().read_key(), 0x1E61);
    EXPECT_FALSE(device().key_waiting());
    EXPECT_EQ(headless::pending_changes(), 0);
}

TEST(HeadlessTest, WaitsConsumeThatManyPolls) {
    headless::queue_wait(3);
    headless::queue_move(5, 6);
    headless::queue_wait(0);  // nothing to wait for
    // A wait counts as one pending change for each poll it lasts: 3 for the first wait, 1 for the
    // move and 0 for the empty wait make 4.
    EXPECT_EQ(headless::pending_changes(), 4);
    for (int poll = 1; poll <= 3; ++poll) {
        device().poll_devices();
        EXPECT_EQ(snapshot().x, kDisplayWidth / 2) << poll;
        EXPECT_EQ(headless::pending_changes(), 4 - poll);
    }
    // The three waits are used up, so the fourth poll is the one that applies the move.
    device().poll_devices();
    EXPECT_EQ(snapshot().x, 5);
    EXPECT_FALSE(quit_requested());
}

TEST(HeadlessTest, EndOfScriptRequestsQuitWhenAsked) {
    struct Case {
        bool quit_at_end;
        bool quits;
    };
    // Both cases run in one process state and a quit request stays set once made, so the case that
    // must not quit has to come first.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        headless::configure({.quit_at_end_of_script = c.quit_at_end});
        // The key is never read; it makes the script one change long, so the first poll empties
        // the queue and the second finds it empty.
        headless::queue_key(0x011B);
        device().poll_devices();
        EXPECT_FALSE(quit_requested()) << "the poll that applies the last change";
        device().poll_devices();
        EXPECT_EQ(quit_requested(), c.quits) << c.quit_at_end;
    }
}

// read_key polls until a key turns up: the move, two waits and the key take four polls and leave
// the last move pending.
TEST(HeadlessTest, ReadKeyRunsTheScriptToTheNextKey) {
    headless::configure({.quit_at_end_of_script = false});
    headless::queue_move(1, 1);
    headless::queue_wait(2);
    headless::queue_key(0x1C0D);
    headless::queue_move(2, 2);
    EXPECT_EQ(device().read_key(), 0x1C0D);
    EXPECT_EQ(headless::pending_changes(), 1);
    // This call applies the leftover move, finds the queue empty and returns 0 instead of waiting
    // for ever.
    EXPECT_EQ(device().read_key(), 0);  // the script ends without another key
    EXPECT_EQ(snapshot().x, 2);
}

// A runner may install a copy of the backend whose poll feeds the queue as it empties; waiting
// for a key must go on polling through it.
int fed_polls = 0;
// Calls the headless poll through headless::backend(), since the installed backend's poll is this
// very function and would recurse. The count goes up first, so on the third call the key is queued
// just in time for the same poll to apply it.
void poll_feeding_a_key() {
    if (++fed_polls == 3) headless::queue_key(0x3920);
    headless::backend().poll_devices();
}

TEST(HeadlessTest, ReadKeyPollsThroughTheInstalledBackend) {
    headless::configure({.quit_at_end_of_script = false});
    Backend fed = headless::backend();
    fed.poll_devices = poll_feeding_a_key;
    install_backend(fed);
    // These waits use up polls 1 and 2. The queue is then empty, and read_key must still make poll
    // 3, which brings the key.
    headless::queue_wait(1);
    headless::queue_wait(1);
    EXPECT_EQ(device().read_key(), 0x3920);
    EXPECT_EQ(fed_polls, 3);
}

TEST(HeadlessTest, VideoModeRefusalAndMissingMouse) {
    EXPECT_EQ(device().get_video_mode(), kModeText);
    EXPECT_TRUE(device().set_video_mode(kModeVga256));
    EXPECT_EQ(device().get_video_mode(), kModeVga256);
    EXPECT_TRUE(device().set_video_mode(kModeText));
    EXPECT_TRUE(device().mouse_reset());

    // The mode was put back to text above, so the later check shows that a refused call leaves the
    // mode as it was.
    headless::configure({.refuse_video_mode = true, .no_mouse = true});
    EXPECT_FALSE(device().set_video_mode(kModeVga256));
    EXPECT_EQ(device().get_video_mode(), kModeText);
    EXPECT_FALSE(device().mouse_reset());
    headless::queue_buttons(kMouseLeft);
    headless::queue_move(3, 4);
    device().poll_devices();
    device().poll_devices();
    // Only the return value of mouse_position is checked, but dx and dy are compared afterwards,
    // so mouse_motion has to write both even when there is no mouse.
    int x, y, dx, dy;
    EXPECT_FALSE(device().mouse_position(&x, &y));
    EXPECT_EQ(device().mouse_buttons(), 0);
    device().mouse_motion(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

// The pointer starts at 160,100, so moving to 170,90 is 10 pixels right and 10 up, which at four
// counts a pixel gives 40 and -40.
TEST(HeadlessTest, MotionCountsQuarterPixelsSinceTheLastCall) {
    EXPECT_TRUE(device().mouse_reset());
    headless::queue_move(170, 90);
    // 400 becomes 319 and -5 becomes 0, so the second motion is 149 * 4 = 596 across and -360
    // down.
    headless::queue_move(400, -5);  // clamped to the display
    int dx, dy;
    device().poll_devices();
    device().mouse_motion(&dx, &dy);
    EXPECT_EQ(dx, 40);
    EXPECT_EQ(dy, -40);
    // Reading the motion also clears it; with no poll in between there is nothing left to report.
    device().mouse_motion(&dx, &dy);
    EXPECT_EQ(dx, 0);
    device().poll_devices();
    device().mouse_motion(&dx, &dy);
    EXPECT_EQ(dx, (319 - 170) * 4);
    EXPECT_EQ(dy, -90 * 4);
}

// Two retrace waits and one idle call give exactly three ticks, however long the host takes over
// them.
TEST(HeadlessTest, ClockAdvancesOnePerRetraceAndIdle) {
    uint32_t start = device().ticks(0);
    device().wait_retrace();
    device().wait_retrace();
    device().idle();
    EXPECT_EQ(device().ticks(0), start + 3);
    EXPECT_EQ(device().ticks(1), start + 3);
    device().poll_devices();
    EXPECT_EQ(device().ticks(0), start + 3) << "polling alone does not move the clock";
}

TEST(HeadlessTest, PresentsOnlyWhenDisplayOrPaletteChanged) {
    device().wait_retrace();
    EXPECT_EQ(headless::presents(), 0u);
    // The write goes straight into memory with no call to announce it, so wait_retrace has to find
    // the change. The last byte of the 320 by 200 display shows that the whole of it is looked at.
    device().display_memory()[64000 - 1] = 7;
    device().wait_retrace();
    // Two waits but one present, since the second finds nothing new.
    device().wait_retrace();
    EXPECT_EQ(headless::presents(), 1u);
    EXPECT_EQ(headless::display()[64000 - 1], 7);
    const uint8_t red[3] = {63, 0, 0};
    device().set_palette(5, 1, red);
    device().wait_retrace();
    EXPECT_EQ(headless::presents(), 2u);
    device().set_palette(5, 1, red);  // the same colour again is no change
    device().wait_retrace();
    EXPECT_EQ(headless::presents(), 2u);
}

TEST(HeadlessTest, PaletteKeepsSixBitsAndStaysInRange) {
    uint8_t rgb[3 * 4];
    // 0xC0 has its low six bits clear, so 0xC0 + i is stored as plain i.
    for (int i = 0; i < 12; ++i) rgb[i] = uint8_t(0xC0 + i);
    // Entries 254 and 255 take rgb[0] to rgb[5]; the six bytes meant for 256 and 257 must not be
    // written past the 768-byte palette.
    device().set_palette(254, 4, rgb);  // the last two entries fall off the end
    device().set_palette(-1, 1, rgb);
    uint8_t all[768];
    device().get_palette(all);
    EXPECT_EQ(std::memcmp(all, headless::palette(), 768), 0);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(all[254 * 3 + i], i) << i;
    EXPECT_EQ(all[0], 0);
}

// Everything that reset clears is first given a value that is not zero: a waiting key, a pending
// move, a tick, a present and a display byte. Otherwise the zeros checked afterwards would prove
// nothing.
TEST(HeadlessTest, ResetForgetsEverythingButTheOptions) {
    headless::configure({.refuse_video_mode = true});
    headless::queue_key(0x3920);
    device().poll_devices();
    headless::queue_move(1, 1);
    device().display_memory()[0] = 1;
    device().wait_retrace();
    headless::reset();
    EXPECT_EQ(headless::pending_changes(), 0);
    EXPECT_FALSE(device().key_waiting());
    EXPECT_EQ(device().ticks(0), 0u);
    EXPECT_EQ(headless::presents(), 0u);
    EXPECT_EQ(headless::display()[0], 0);
    // Still refused, so the option set at the top outlived the reset.
    EXPECT_FALSE(device().set_video_mode(kModeVga256));
}

}  // namespace
}  // namespace kx
