// Playback: a recording replays what the program saw, passes repeat it, synchronisation events
// keep it in step with timed waits, a user's key asks whether to stop, and damaged files give
// their messages.
#include "macro_fixture.h"

namespace kx::test {
namespace {

// Records seven waits, noting what the program saw after each, then plays the macro back through
// as many waits and compares the two lists field by field. The click taken by wait_click is played
// back through wait_input like the rest.
TEST_F(MacroTest, APlaybackShowsTheProgramWhatTheRecordingSaw) {
    ASSERT_TRUE(record_start(false));
    std::vector<Seen> recorded;
    // The change is queued before the wait starts, so the wait finds it pending, and the state is
    // noted before the next step can alter it.
    const auto step = [&](auto queue, void (*wait)()) {
        queue();
        wait();
        recorded.push_back(seen_now());
    };
    step([] { headless::queue_move(12, 34); }, wait_input);
    step([] { headless::queue_buttons(kMouseLeft); }, wait_input);
    step([] { headless::queue_move(200, 150); }, wait_input);
    step([] { headless::queue_buttons(0); }, wait_input);
    step([] { headless::queue_buttons(kMouseRight); }, wait_click);
    step([] { headless::queue_buttons(0); }, wait_input);
    step([] { headless::queue_key('z'); }, wait_input);
    ASSERT_TRUE(record_end());

    // Moves the real pointer away from every recorded position, so that a match below can come
    // only from the macro. The same 300 shows later that the mouse has the pointer back.
    headless::queue_move(300, 10);
    poll_all();
    ASSERT_TRUE(play_start(1));
    std::vector<Seen> played;
    for (size_t i = 0; i < recorded.size(); ++i) {
        wait_input();
        played.push_back(seen_now());
    }
    EXPECT_EQ(played, recorded);
    // Playing the last event does not end playback; the poll after it finds that nothing is left.
    poll_input();
    EXPECT_FALSE(macro_playing()) << "the last event was played";
    EXPECT_EQ(in.screen_x, 300) << "the pointer is the mouse's again";
    EXPECT_TRUE(message_log().empty());
}

// Two presses in the file make 3 passes give 6. A count of 0 plays the macro once, the same as 1.
TEST_F(MacroTest, EachPassPlaysTheWholeRecordingAgain) {
    struct Case {
        int passes;
        int presses;
    };
    const Case cases[] = {{0, 2}, {1, 2}, {3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passes);
        write_macro(scratch(), {kPress, kRelease, kPress, kRelease});
        ASSERT_TRUE(play_start(c.passes));
        int presses = 0;
        for (const Seen& s : play_out()) presses += s.buttons == kButtonLeft;
        EXPECT_EQ(presses, c.presses);
        EXPECT_FALSE(macro_playing());
    }
    EXPECT_TRUE(message_log().empty());
}

// Recording is ended before any poll, so there is nothing to play. Starting still succeeds, and
// playback ends without a noted event or a message, even with passes left to run.
TEST_F(MacroTest, AnEmptyRecordingEndsAtOnceWhateverThePasses) {
    for (int passes : {1, 3}) {
        SCOPED_TRACE(passes);
        ASSERT_TRUE(record_start(false));
        ASSERT_TRUE(record_end());
        ASSERT_TRUE(play_start(passes));
        EXPECT_TRUE(play_out().empty());
        EXPECT_FALSE(macro_playing());
    }
    EXPECT_TRUE(message_log().empty());
}

// A bad header makes play_start refuse, while missing events come to light only once playback
// runs, after the whole events before the gap have been played.
TEST_F(MacroTest, DamagedScratchFilesGiveTheirMessages) {
    const MacroEvent moved{0, 0, 0, 77, 66};
    struct Case {
        const char* name;
        size_t keep_bytes;  // of a file holding three events
        bool bad_magic;
        bool started;
        int events_played;
        std::string message;
    };
    const std::string truncated = "C:\\KXT\\KXTEMP.REC / File truncated!";
    // The header takes 16 bytes and an event 8, so 16 + 8 * 2 + 5 = 37 bytes keep two whole events
    // and five bytes of the third, which is not played. Cutting the file leaves the header's count
    // at three, which is why 16 bytes alone read as truncated and not as an empty recording.
    const Case cases[] = {
        {"empty", 0, false, false, 0, truncated},
        {"header cut short", 15, false, false, 0, truncated},
        {"wrong magic", SIZE_MAX, true, false, 0, "Not a good macro file."},
        {"no events", 16, false, true, 0, "Macro truncated, aborting..."},
        {"last event cut short", 16 + 8 * 2 + 5, false, true, 2, "Macro truncated, aborting..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_message_log();
        write_macro(scratch(), {moved, moved, moved}, c.keep_bytes);
        if (c.bad_magic) {
            std::vector<uint8_t> bytes = read_dos_file(scratch());
            // Only the first byte changes; the length and the events stay whole, so the refusal
            // comes from the magic.
            bytes[0] = 0x14;
            const int handle = file_create(scratch());
            file_write(handle, bytes.data(), uint32_t(bytes.size()));
            file_close(handle);
        }
        EXPECT_EQ(play_start(1), c.started);
        EXPECT_EQ(int(play_out().size()), c.events_played);
        EXPECT_FALSE(macro_playing());
        EXPECT_EQ(message_log(), std::vector<std::string>{c.message});
    }

    clear_message_log();
    // A file that is not there gets a different message from one that is there but empty.
    file_delete(scratch());
    EXPECT_FALSE(play_start(1));
    EXPECT_EQ(message_log(), std::vector<std::string>{"No macro recording defined."});
}

// The flic plays in timed waits; a recording made while one ran keeps in step with it through
// the synchronisation event written at the end of each wait, whether the wait is cut short by a
// key or takes longer or shorter when played back. The event after it is always applied.
TEST_F(MacroTest, AfterASynchronisationEventTheNextEventIsApplied) {
    struct Case {
        const char* name;
        bool stopped_by_key;
        uint32_t recorded_wait, played_wait;
    };
    const Case cases[] = {
        {"stopped by a key", true, 1000, 1000},
        {"played back longer", false, 3, 20},
        {"played back shorter", false, 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Polled in before recording starts, so the pointer already rests where the click is
        // expected later.
        headless::queue_move(40, 30);
        poll_all();
        ASSERT_TRUE(record_start(false));
        if (c.stopped_by_key) {
            headless::queue_key('k');
        } else if (c.recorded_wait > 10) {
            // Moves recorded inside the wait, which a shorter wait played back passes over.
            for (int16_t i = 0; i < 5; ++i) headless::queue_move(50 + i, 60);
            // Brings the pointer back, so that the click after the wait is recorded at x 40 in
            // this case as in the others.
            headless::queue_move(40, 30);
        }
        // The result is 0 when a key cuts the wait short and 1 when the time is reached; the
        // queued moves do not end it.
        EXPECT_EQ(wait_until(jiffies() + c.recorded_wait), c.stopped_by_key ? 0 : 1);
        // Recording leaves the caller of the wait what it would have seen unrecorded.
        EXPECT_EQ(in.key_hit, c.stopped_by_key);
        EXPECT_EQ(in.buttons, 0);
        // A change still queued here would be taken by the waits below in place of the press or
        // the release.
        ASSERT_EQ(headless::pending_changes(), 0);
        headless::queue_buttons(kMouseLeft);
        headless::queue_buttons(0);
        wait_input();
        wait_input();
        ASSERT_TRUE(record_end());
        const std::vector<MacroEvent> events = recorded_events();
        ASSERT_GE(events.size(), 3u);
        // The press and the release are the last two events, so the one that closed the wait is
        // third from the end.
        EXPECT_EQ(events[events.size() - 3].buttons, kButtonSync);

        ASSERT_TRUE(play_start(1));
        EXPECT_EQ(wait_until(jiffies() + c.played_wait), c.stopped_by_key ? 0 : 1);
        // Whatever the length of the wait played back, this first poll after it must bring the
        // press, neither skipped nor already used up inside the wait.
        poll_input();
        EXPECT_TRUE(fresh_press(kButtonLeft));
        EXPECT_EQ(in.screen_x, 40);
        poll_input();
        EXPECT_EQ(in.buttons, 0);
        poll_input();
        EXPECT_FALSE(macro_playing());
    }
}

// A realtime synchronisation event carries the length of the wait it ended; played back in a
// longer wait it is held over several polls, and its delay is waited only once.
TEST_F(MacroTest, AHeldSynchronisationEventWaitsItsDelayOnce) {
    ASSERT_TRUE(record_start(true));
    wait_until(jiffies() + 40);
    ASSERT_TRUE(record_end());
    const std::vector<MacroEvent> events = recorded_events();
    // A wait with no input records a single event, the one written at its end.
    ASSERT_EQ(events.size(), 1u);
    ASSERT_GE(events[0].delay, 40);

    ASSERT_TRUE(play_start(1));
    const uint32_t start = jiffies();
    EXPECT_EQ(wait_until(start + 100), 1);
    // Waiting the delay of at least 40 again on each poll would reach 120 or more before the 100
    // were noticed as over. One jiffy of slack is allowed.
    EXPECT_LE(jiffies() - start, 101u);
}

TEST_F(MacroTest, AKeyDuringPlaybackOnlyAsksWhetherToStop) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop);
        clear_message_log();
        write_macro(scratch(), {kPress, kRelease, kPress});
        ASSERT_TRUE(play_start(1));
        poll_input();
        ASSERT_EQ(in.buttons, kButtonLeft);

        // The box runs polls of its own, which must not show through to the poll it came from.
        questions().answers = {stop};
        // Two polls inside the box give the queued move and right press a chance to be taken in
        // before the answer comes.
        questions().polls_inside = 2;
        headless::queue_key('q');
        headless::queue_move(300, 190);
        headless::queue_buttons(kMouseRight);
        poll_input();
        EXPECT_EQ(message_log(), std::vector<std::string>{"   Stop Macro Playback?   "});
        EXPECT_FALSE(in.key_hit) << "the key is not passed to the program";
        // The previous state must still be the recorded press at x 40, not something the box's own
        // polls left behind.
        EXPECT_EQ(in.prev_buttons, kButtonLeft);
        EXPECT_EQ(in.prev_x, 40);
        EXPECT_EQ(macro_playing(), !stop);
        // No button is down after either answer, for different reasons: on yes the queued right
        // press does not show, and on no this same poll goes on to play the recorded release.
        if (stop) {
            EXPECT_EQ(in.buttons, 0);
        } else {
            EXPECT_EQ(in.buttons, 0) << "the release is played";
            EXPECT_EQ(in.screen_x, 40);
            poll_input();
            EXPECT_TRUE(fresh_press(kButtonLeft));
        }
        // The questions are shared by all tests, so the count is put back. Playing out and
        // draining the queue then lets the next round start with no macro running, since
        // play_start refuses during playback.
        questions().polls_inside = 0;
        play_out();
        poll_all();
    }
}

// While a macro plays, recording, loading and a second start are all refused without a message,
// and the scratch file keeps its bytes.
TEST_F(MacroTest, NothingReplacesTheFileWhileItPlays) {
    write_macro(scratch(), {kPress, kRelease, kPress, kRelease});
    const std::vector<uint8_t> playing_file = read_dos_file(scratch());
    const std::string other = "C:\\OTHER.REC";
    write_macro(other, {kRelease});

    ASSERT_TRUE(play_start(1));
    poll_input();
    EXPECT_FALSE(record_start(false));
    EXPECT_FALSE(record_start(true));
    EXPECT_FALSE(macro_load_from(other));
    EXPECT_FALSE(play_start(1));
    EXPECT_FALSE(macro_recording());
    EXPECT_EQ(read_dos_file(scratch()), playing_file);
    // One of the four events was played before the refusals, so three remain.
    EXPECT_EQ(play_out().size(), 3u) << "the rest of the macro plays on";
    EXPECT_TRUE(message_log().empty());

    // The same load succeeds once playback has ended, which shows that playback was what held it
    // back.
    EXPECT_TRUE(macro_load_from(other));
    EXPECT_EQ(read_dos_file(scratch()), read_dos_file(other));
}

TEST_F(MacroTest, LoadingChecksTheFileAndSavingNeedsARecording) {
    write_macro(scratch(), {kPress});
    // Kept for comparison, because a refused load must leave the current recording as it was.
    const std::vector<uint8_t> kept = read_dos_file(scratch());
    struct Case {
        const char* name;
        size_t keep_bytes;  // of a file of one event; 0 with `missing` for no file
        bool missing;
        std::string message;
    };
    // A short header is reported here as not a good macro file, whereas play_start calls the same
    // damage in the scratch file truncated.
    const Case cases[] = {
        {"missing", 0, true, "Sorry Vexmoor Kinetra can't find: / C:\\IN.REC"},
        {"empty", 0, false, "Not a good macro file."},
        {"one byte", 1, false, "Not a good macro file."},
        {"header cut short", 15, false, "Not a good macro file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_message_log();
        file_delete("C:\\IN.REC");
        if (!c.missing) write_macro("C:\\IN.REC", {kRelease}, c.keep_bytes);
        EXPECT_FALSE(macro_load_from("C:\\IN.REC"));
        EXPECT_EQ(message_log(), std::vector<std::string>{c.message});
        EXPECT_EQ(read_dos_file(scratch()), kept);
    }

    clear_message_log();
    ASSERT_TRUE(macro_save_to("C:\\OUT.REC"));
    EXPECT_EQ(read_dos_file("C:\\OUT.REC"), kept);
    file_delete(scratch());
    EXPECT_FALSE(macro_save_ready());
    EXPECT_FALSE(macro_save_to("C:\\OUT.REC"));
    // The refused save leaves the file from the earlier save untouched.
    EXPECT_EQ(read_dos_file("C:\\OUT.REC"), kept);
    // Two copies, because macro_save_ready and macro_save_to each give the message when there is
    // no recording.
    EXPECT_EQ(message_log(), std::vector<std::string>(2, "No macro recording defined."));
}

}  // namespace
}  // namespace kx::test
