// The tablet over a pseudo-terminal: the test plays the tablet at the far end of the line.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "input_fixture.h"

namespace kx {
namespace {

using Bytes = std::vector<uint8_t>;

const Bytes kReset = {0x20, 0x00, 'D', 'b', 0x11};
const Bytes kRequest = {'P'};

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A report for the display point (x, y) with these buttons, built backwards through the
// scaling: raw_x = X / 4 - 30 and raw_y = Y * 220 / 1000 - 40, in quarter pixels.
Bytes report_for(int x, int y, int buttons) {
    int tx = (x * 4 + 30) * 4;
    int ty = ((y * 4 + 40) * 1000 + 219) / 220;
    return {uint8_t(0x80 | buttons), uint8_t(tx & 127), uint8_t(tx >> 7), uint8_t(ty & 127),
            uint8_t(ty >> 7)};
}

class TabletTest : public test::InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        master = posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master, 0);
        ASSERT_EQ(grantpt(master), 0);
        ASSERT_EQ(unlockpt(master), 0);
        // The test holds the line open and raw from the start, so that bytes the tablet sends
        // before the program opens the port wait there unechoed.
        slave = open(ptsname(master), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave, 0);
        termios line{};
        ASSERT_EQ(tcgetattr(slave, &line), 0);
        cfmakeraw(&line);
        ASSERT_EQ(tcsetattr(slave, TCSANOW, &line), 0);
        set_serial_device_path(0, ptsname(master));
    }
    void TearDown() override {
        serial_close(0);
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }

    void tablet_sends(const Bytes& bytes) {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Everything the program sent to the tablet: the expected count, then whatever else comes
    // within a short while.
    Bytes tablet_received(size_t expected) {
        Bytes got;
        for (;;) {
            pollfd ready{master, POLLIN, 0};
            int wait_ms = got.size() < expected ? 1000 : 50;
            if (poll(&ready, 1, wait_ms) <= 0) break;
            uint8_t buffer[64];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }
    void start_tablet() {
        ASSERT_TRUE(init_tablet(0));
        ASSERT_EQ(tablet_received(kReset.size()), kReset);
    }

    int master = -1;
    int slave = -1;
};

TEST_F(TabletTest, InitResetsTheTabletAndThrowsAwayWhatItSentBefore) {
    tablet_sends(report_for(10, 10, 3));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(init_tablet(0));
    EXPECT_TRUE(in.tablet_active);
    EXPECT_TRUE(in.input_ok);
    EXPECT_EQ(tablet_received(kReset.size()), kReset);

    tablet_sends(report_for(100, 50, 1));
    poll_input();
    EXPECT_EQ(tablet_received(1), kRequest);
    EXPECT_EQ(in.screen_x, 100);
    EXPECT_EQ(in.screen_y, 50);
    EXPECT_EQ(in.buttons, kButtonLeft);
}

struct PolledReportCase {
    const char* what;
    Bytes answer;  // what the tablet sends back to the request
    int16_t screen_x, screen_y;
    uint16_t buttons;
    bool reset;  // the program answers with the reset sequence
};

TEST_F(TabletTest, EachPollAsksForOneReportAndResetsTheTabletWhenItDoesNotComeWhole) {
    start_tablet();
    Bytes no_bit_7 = report_for(250, 150, 2);
    no_bit_7[0] &= 0x7F;
    const PolledReportCase cases[] = {
        {"a whole report", report_for(200, 120, 2), 200, 120, kButtonRight, false},
        {"both buttons", report_for(0, 199, 3), 0, 199, kButtonLeft | kButtonRight, false},
        {"beyond the display is clamped", {0x80, 127, 127, 0, 0}, 319, 0, 0, false},
        {"no bit 7: discarded", no_bit_7, 100, 50, kButtonLeft, true},
        {"a silent tablet", {}, 100, 50, kButtonLeft, true},
        {"a report cut short", Bytes{0x81, 1, 2}, 100, 50, kButtonLeft, true},
    };
    for (const PolledReportCase& c : cases) {
        SCOPED_TRACE(c.what);
        tablet_sends(report_for(100, 50, 1));
        poll_input();
        ASSERT_EQ(tablet_received(1), kRequest);
        ASSERT_EQ(in.screen_x, 100);

        if (!c.answer.empty()) tablet_sends(c.answer);
        poll_input();
        EXPECT_EQ(tablet_received(1 + (c.reset ? kReset.size() : 0)),
                  c.reset ? kRequest + kReset : kRequest);
        EXPECT_EQ(in.screen_x, c.screen_x);
        EXPECT_EQ(in.screen_y, c.screen_y);
        EXPECT_EQ(in.buttons, c.buttons);
    }
}

TEST_F(TabletTest, KeysStillComeFromTheKeyboard) {
    start_tablet();
    tablet_sends(report_for(100, 50, 0));
    headless::queue_key(0x1E61);
    poll_input();
    EXPECT_TRUE(in.key_hit);
    EXPECT_EQ(in.key, 0x1E61);
    EXPECT_EQ(in.screen_x, 100);
}

TEST_F(TabletTest, TheTabletIsLeftAloneWhileAMacroPlays) {
    start_tablet();
    install_macro_hooks({[] { return true; }, nullptr, nullptr, nullptr});
    poll_input();
    EXPECT_TRUE(tablet_received(0).empty());
}

TEST_F(TabletTest, StopSendsTheStopByteOnlyToAnActiveTablet) {
    tablet_stop();
    start_tablet();
    tablet_stop();
    EXPECT_EQ(tablet_received(1), Bytes{0x13});
}

TEST_F(TabletTest, APortThatCannotBeOpenedLeavesTheKeyboardInCharge) {
    set_serial_device_path(2, "/nonexistent/tty");
    EXPECT_FALSE(init_tablet(2));
    EXPECT_FALSE(in.input_ok);
    EXPECT_FALSE(in.tablet_active);
    headless::queue_shift(kShiftRight);
    poll_input();
    EXPECT_EQ(in.buttons, kButtonRight);
}

}  // namespace
}  // namespace kx
