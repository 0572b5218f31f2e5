#include <gtest/gtest.h>

#include "input/input.h"
#include "platform/headless/headless.h"

namespace kx {
namespace {

// The headless backend with two clocks the test moves by hand: the fast timer's count and the
// time-of-day count.
uint32_t fast_count = 5000;
uint32_t slow_count = 100;

uint32_t two_clocks(int mode) {
    return mode == kClockFast ? fast_count : slow_count;
}

class ClockTest : public testing::Test {
  protected:
    void SetUp() override {
        Backend b = headless::backend();
        b.ticks = two_clocks;
        install_backend(b);
    }
};

TEST_F(ClockTest, TheFastClockCountsOnlyWhileInstalledAndTheCountNeverJumps) {
    EXPECT_FALSE(clock_installed());
    EXPECT_EQ(jiffies(), 100u);  // not installed: the time-of-day count
    slow_count += 10;
    EXPECT_EQ(jiffies(), 110u);

    install_clock();
    EXPECT_TRUE(clock_installed());
    EXPECT_EQ(jiffies(), 110u);
    fast_count += 7;
    slow_count += 100;
    EXPECT_EQ(jiffies(), 117u);
    install_clock();  // already installed: nothing happens
    fast_count += 1;
    EXPECT_EQ(jiffies(), 118u);

    remove_clock();
    EXPECT_FALSE(clock_installed());
    EXPECT_EQ(jiffies(), 118u);
    fast_count += 50;
    slow_count += 3;
    EXPECT_EQ(jiffies(), 121u);
    remove_clock();
    slow_count += 1;
    EXPECT_EQ(jiffies(), 122u);
}

TEST_F(ClockTest, TheSlowModeCountsTheTimeOfDayEvenWhenInstalled) {
    set_clock_mode(kClockSlow);
    EXPECT_EQ(clock_mode(), kClockSlow);
    install_clock();
    EXPECT_TRUE(clock_installed());
    fast_count += 40;
    slow_count += 4;
    EXPECT_EQ(jiffies(), 104u);

    // The configuration dialog's switch: remove, change the mode, install again.
    remove_clock();
    set_clock_mode(kClockFast);
    install_clock();
    fast_count += 2;
    EXPECT_EQ(jiffies(), 106u);
}

TEST_F(ClockTest, TimesAreReachedAcrossTheWrapOfTheCount) {
    slow_count = 0xFFFFFFF0u;
    EXPECT_EQ(jiffies(), 0xFFFFFFF0u);
    uint32_t target = jiffies() + 0x20;  // wraps to 0x10
    EXPECT_FALSE(jiffies_reached(target));
    EXPECT_TRUE(jiffies_reached(0xFFFFFFE0u));
    slow_count += 0x1F;
    EXPECT_FALSE(jiffies_reached(target));
    slow_count += 1;
    EXPECT_TRUE(jiffies_reached(target));
}

}  // namespace
}  // namespace kx
