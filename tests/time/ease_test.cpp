/*
 * Checks how ease_scale turns a frame's position in a run into a fraction of 16384 (0x4000), the
 * whole. The easing is not an argument: it is read from time flags in the global settings, which
 * outlive a test. Each test therefore calls set_easing before it asks for a scale.
 */
#include "time/ease.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/scale.h"
#include "time/time_fields.h"

namespace kx {
namespace {

// The defaults describe a plain tween that reaches the whole on its last frame.
struct Easing {
    bool still = false, complete = true, ping_pong = false, reverse = false;
    bool in_slow = false, out_slow = false;
};

// Writes all six flags, so nothing is left over from the case before; still is stored inverted, as
// the tween flag.
void set_easing(const Easing& e) {
    set_time_flag(field::tween, !e.still);
    set_time_flag(field::complete, e.complete);
    set_time_flag(field::ping_pong, e.ping_pong);
    set_time_flag(field::reverse, e.reverse);
    set_time_flag(field::in_slow, e.in_slow);
    set_time_flag(field::out_slow, e.out_slow);
}

// Leaves the rounding of p thirds of the whole to rscale.
int16_t third(int p) {
    return rscale(0x4000, int16_t(p), 3);
}

TEST(EaseScale, EachFrameOfARunGetsItsFraction) {
    struct Case {
        const char* what;
        Easing easing;
        int count;
        std::vector<int> scales;  // for positions 0 to count - 1
    };
    // With complete on, the divisor is count - 1: position 2 of 5 gets 16384 * 2 / 4 = 8192. With
    // it off, the divisor is count, so position 3 of 4 gets 12288.
    const Case cases[] = {
        {"complete: the last frame gets the whole", {}, 5, {0, 4096, 8192, 12288, 16384}},
        {"without complete it stops one step short",
         {.complete = false},
         4,
         {0, 4096, 8192, 12288}},
        {"still: every frame gets the whole", {.still = true}, 3, {16384, 16384, 16384}},
        {"ping-pong on 5 frames: positions 0 1 2 3 2",
         {.ping_pong = true},
         5,
         {third(0), third(1), third(2), third(3), third(2)}},
        {"reverse counts down", {.reverse = true}, 5, {16384, 12288, 8192, 4096, 0}},
        {"In Slow and Out Slow: half a sine wave",
         {.in_slow = true, .out_slow = true},
         5,
         {0, 2400, 8242, 14020, 16384}},
        // The last In Slow frame would reach 16422 and the first Out Slow frame -38.
        {"In Slow, its overshoot clamped", {.in_slow = true}, 5, {0, 1867, 6410, 11416, 16384}},
        {"Out Slow, its undershoot clamped", {.out_slow = true}, 5, {0, 4968, 9974, 14517, 16384}},
        {"In Slow on two frames, 20025 clamped", {.in_slow = true}, 2, {0, 16384}},
        {"Out Slow on two frames, -3641 clamped", {.out_slow = true}, 2, {0, 16384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_easing(c.easing);
        for (int p = 0; p < c.count; ++p)
            EXPECT_EQ(ease_scale(int16_t(p), int16_t(c.count)), c.scales[size_t(p)]) << p;
    }
}

// With complete on, count - 1 would be a divisor of 0 here. Position 1, just past the run, gets
// the whole too.
TEST(EaseScale, AOneFrameRunAlwaysGetsTheWhole) {
    for (Easing e :
         {Easing{}, Easing{.complete = false}, Easing{.reverse = true}, Easing{.in_slow = true},
          Easing{.out_slow = true}, Easing{.ping_pong = true}}) {
        set_easing(e);
        EXPECT_EQ(ease_scale(0, 1), 0x4000);
        EXPECT_EQ(ease_scale(1, 1), 0x4000);
    }
}

TEST(EaseScale, FlagsFromADamagedRecordCountAsOn) {
    set_easing({});
    // Stored directly to get a value other than 0 or 1 into the field; the results must equal
    // those for 1.
    settings.set(field::complete, 7);  // would make the run 7 frames short
    EXPECT_EQ(ease_scale(4, 5), 0x4000);
    EXPECT_EQ(ease_scale(2, 5), 8192);
}

TEST(EaseScale, InSlowStaysRisingOnTheLongestFlics) {
    set_easing({.in_slow = true});
    int16_t before = 0;
    for (int p = 0; p < 4000; ++p) {
        const int16_t s = ease_scale(int16_t(p), 4001);
        ASSERT_GE(s, before) << p;
        before = s;
    }
    // The loop ends at position 3999, one before the last frame, and the clamped curve has already
    // reached the whole there.
    EXPECT_EQ(before, 0x4000);
}

}  // namespace
}  // namespace kx
