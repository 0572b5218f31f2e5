// Recording: which polls become events, the bytes of the file, realtime delays, F3 and F4, and
// what happens when the file cannot be written.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "macro_fixture.h"

namespace kx::test {
namespace {

// One session of the program's waits: a poll outside any wait, a move while waiting for input,
// two moves and a press while waiting for a click, a release and a key.
void run_session() {
    poll_input();
    headless::queue_move(10, 20);
    wait_input();
    headless::queue_move(30, 40);
    headless::queue_move(50, 60);
    headless::queue_buttons(kMouseLeft);
    wait_click();
    headless::queue_buttons(0);
    wait_release();
    headless::queue_key('a');
    wait_input();
}

struct Expected {
    int16_t x, y;
    uint8_t buttons;
    uint16_t key;
};

TEST_F(MacroTest, TheEventsOfASessionAreThePollsThatMatter) {
    struct Case {
        bool realtime;
        std::vector<Expected> events;
    };
    const Case cases[] = {
        // Moves while waiting for a click only count in realtime.
        {false,
         {{160, 100, 0, 0}, {10, 20, 0, 0}, {50, 60, 1, 0}, {50, 60, 0, 0}, {50, 60, 0, 'a'}}},
        {true,
         {{160, 100, 0, 0},
          {10, 20, 0, 0},
          {30, 40, 0, 0},
          {50, 60, 0, 0},
          {50, 60, 1, 0},
          {50, 60, 0, 0},
          {50, 60, 0, 'a'}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realtime);
        headless::queue_move(160, 100);
        poll_all();
        ASSERT_TRUE(record_start(c.realtime));
        run_session();
        ASSERT_TRUE(record_end());
        EXPECT_FALSE(macro_recording());

        const std::vector<uint8_t> bytes = read_dos_file(scratch());
        ASSERT_EQ(bytes.size(), kMacroHeaderBytes + kMacroEventBytes * c.events.size());
        const std::vector<uint8_t> header(bytes.begin(), bytes.begin() + kMacroHeaderBytes);
        EXPECT_EQ(header, (std::vector<uint8_t>{0x13, 0x07,                         // magic
                                                uint8_t(c.events.size()), 0, 0, 0,  // count
                                                0, 0, 0, 0,                         //
                                                uint8_t(c.realtime), 0,             // realtime
                                                0, 0, 0, 0}));
        // The last event, the key, byte by byte: delay, buttons, key, x, y.
        const std::vector<uint8_t> last(bytes.end() - kMacroEventBytes, bytes.end());
        EXPECT_EQ(std::vector<uint8_t>(last.begin() + 1, last.end()),
                  (std::vector<uint8_t>{0, 'a', 0, 50, 0, 60, 0}));

        const std::vector<MacroEvent> events = recorded_events();
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(events[i].x, c.events[i].x);
            EXPECT_EQ(events[i].y, c.events[i].y);
            EXPECT_EQ(events[i].buttons, c.events[i].buttons);
            EXPECT_EQ(events[i].key, c.events[i].key);
            if (!c.realtime) {
                EXPECT_EQ(events[i].delay, 0);
            }
        }
    }
}

TEST_F(MacroTest, RealtimeDelaysAreTheJiffiesBetweenEventsKeptTo8Bits) {
    ASSERT_TRUE(record_start(true));
    const uint32_t t0 = jiffies();
    headless::queue_wait(30);
    headless::queue_move(5, 5);
    wait_input();
    const uint32_t t1 = jiffies();
    headless::queue_wait(300);
    headless::queue_move(6, 6);
    wait_input();
    const uint32_t t2 = jiffies();
    ASSERT_TRUE(record_end());
    ASSERT_GT(t2 - t1, 255u);

    const std::vector<MacroEvent> events = recorded_events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].delay, uint8_t(t1 - t0));
    EXPECT_EQ(events[1].delay, uint8_t(t2 - t1));

    // Playback waits each delay before its event: the long pause comes back modulo 256.
    ASSERT_TRUE(play_start(1));
    for (const MacroEvent& e : events) {
        const uint32_t before = jiffies();
        poll_input();
        EXPECT_EQ(jiffies() - before, e.delay);
        EXPECT_EQ(in.screen_x, e.x);
    }
}

TEST_F(MacroTest, F3AndF4AreRecordedAsTheirKeysAndReplayAtTheRememberedPoint) {
    settings.set(field::f3_x, 7);
    settings.set(field::f3_y, 9);
    ASSERT_TRUE(record_start(false));
    std::vector<Seen> recorded;
    auto step = [&](auto queue) {
        queue();
        wait_input();
        recorded.push_back(seen_now());
    };
    step([] { headless::queue_move(100, 50); });
    step([] { headless::queue_key(kKeyF3); });
    step([] { headless::queue_move(10, 10); });
    step([] { headless::queue_key(kKeyF4); });
    ASSERT_TRUE(record_end());
    ASSERT_EQ(recorded[3].x, 100);
    ASSERT_EQ(recorded[3].y, 50);

    const std::vector<MacroEvent> events = recorded_events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[1].key, kKeyF3);
    EXPECT_EQ(events[3].key, kKeyF4);

    // Played from somewhere else, with another point remembered, the clicks land where F3 put
    // them in the recording.
    settings.set(field::f3_x, 7);
    headless::queue_move(300, 150);
    poll_all();
    ASSERT_TRUE(play_start(1));
    std::vector<Seen> played;
    for (size_t i = 0; i < recorded.size(); ++i) {
        wait_input();
        played.push_back(seen_now());
    }
    EXPECT_EQ(played, recorded);
}

// Files stop growing at `bytes`, as on a full disk.
void limit_files_to(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

TEST_F(MacroTest, ARecordingThatCannotBeWrittenIsReportedAndDeleted) {
    struct Case {
        const char* name;
        int events;  // more than fill the 2048-byte buffer fail while recording
        bool fails_recording;
    };
    const Case cases[] = {
        {"in the buffer until the end", 10, false},
        {"through a full buffer", 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_message_log();
        ASSERT_TRUE(record_start(false));
        ASSERT_NO_FATAL_FAILURE(limit_files_to(kMacroHeaderBytes));
        for (int i = 0; i < c.events; ++i) poll_input();
        EXPECT_EQ(macro_recording(), !c.fails_recording);
        // The end fails when it is the end's own writes that fail, and has nothing left to do
        // after a failure while recording.
        EXPECT_EQ(record_end(), c.fails_recording);
        EXPECT_FALSE(macro_recording());
        EXPECT_EQ(message_log(), std::vector<std::string>{"Write error on macro file!"});
        EXPECT_FALSE(file_exists(scratch()));
        ASSERT_NO_FATAL_FAILURE(limit_files_to(RLIM_INFINITY));
    }
}

TEST_F(MacroTest, AScratchFileThatCannotBeCreatedIsReported) {
    scratch_files_fill(16);  // drive Q: is not there
    EXPECT_FALSE(record_start(false));
    EXPECT_FALSE(macro_recording());
    ASSERT_EQ(message_log().size(), 1u);
    EXPECT_NE(message_log()[0].find("Q:\\KXT\\KXTEMP.REC"), std::string::npos);
}

}  // namespace
}  // namespace kx::test
