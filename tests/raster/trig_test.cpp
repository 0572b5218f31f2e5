/*
 * Checks the integer trigonometry against worked values and against std::sin, in units where 1024
 * make a full turn and 16384 stands for 1. The quarter-wave table comes first, then the sine and
 * cosine read from it, then the direction of a line, which uses the same angle units.
 */
#include "raster/trig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kx {
namespace {

TEST(SineTable, IsTheRoundedQuarterWave) {
    const int worked[] = {0, 101, 201, 302, 402};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sine_table_entry(i), worked[i]) << i;
    EXPECT_EQ(sine_table_entry(128), 11585);  // 16384 / sqrt 2
    EXPECT_EQ(sine_table_entry(256), 16384);
    for (int i = 1; i < kSineTableEntries; ++i)
        EXPECT_GE(sine_table_entry(i), sine_table_entry(i - 1)) << i;
}

// The cosine equals the sine 256 units further on: at 257 it is the sine of 513, -101. Angles
// outside one turn wrap, so -256 reads as 768.
TEST(SineTable, SineAndCosineReadItByQuadrant) {
    struct Case {
        int angle, sine, cosine;
    };
    for (const Case& c : {
             Case{0, 0, 16384},
             Case{1, 101, 16384},
             Case{256, 16384, 0},
             Case{257, 16384, -101},
             Case{512, 0, -16384},
             Case{513, -101, -16384},
             Case{768, -16384, 0},
             Case{1023, -101, 16384},
             Case{1024, 0, 16384},
             Case{-256, -16384, 0},
         }) {
        EXPECT_EQ(table_sin(c.angle), c.sine) << c.angle;
        EXPECT_EQ(table_cos(c.angle), c.cosine) << c.angle;
    }
    // A tolerance of half a unit admits only the nearest integer.
    for (int a = 0; a < kAngleUnits; ++a)
        EXPECT_NEAR(table_sin(a), 16384 * std::sin(a * 3.14159265358979 / 512), 0.5) << a;
}

TEST(Direction, ZeroPointsDownAndTurnsThroughRightUpAndLeft) {
    struct Case {
        int dx, dy, direction;
    };
    for (const Case& c : {
             Case{0, 100, 0},
             Case{100, 0, 256},
             Case{0, -100, 512},
             Case{-100, 0, 768},
             Case{0, 0, 256},  // a zero-length line keeps the bearing of one to the right
             Case{100, 100, 128},
             Case{-100, -100, 640},
             Case{100, -100, 384},
             Case{-100, 100, 896},
         }) {
        EXPECT_EQ(table_direction(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
    }
    // A small turn away from an axis moves the direction a little the same way round.
    EXPECT_GT(table_direction(10, 100), 0);
    // The exact bearing is about 16 units, so the bounds leave room for an approximate result.
    EXPECT_LT(table_direction(10, 100), 40);
    EXPECT_GT(table_direction(-10, 100), 990);
}

}  // namespace
}  // namespace kx
