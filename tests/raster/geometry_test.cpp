#include <gtest/gtest.h>

#include "raster/geometry.h"
#include "raster/trig_standin.h"

namespace kx {
namespace {

TEST(Direction, ZeroPointsDownAndTurnsThroughRightUpAndLeft) {
    struct Case {
        int dx, dy, direction;
    };
    for (const Case& c : {
             Case{0, 100, 0},
             Case{100, 0, 256},
             Case{0, -100, 512},
             Case{-100, 0, 768},
             Case{0, 0, 256},  // a zero vector points to the right, as the table gives it
             Case{100, 100, 128},
             Case{-100, -100, 640},
         }) {
        EXPECT_EQ(direction_standin(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
    }
    // A small turn away from an axis moves the direction a little the same way round.
    EXPECT_GT(direction_standin(10, 100), 0);
    EXPECT_LT(direction_standin(10, 100), 40);
    EXPECT_GT(direction_standin(-10, 100), 990);
}

TEST(Direction, SineAndCosineAreScaledBy16384) {
    EXPECT_EQ(sin_standin(0), 0);
    EXPECT_EQ(sin_standin(256), 16384);
    EXPECT_EQ(sin_standin(768), -16384);
    EXPECT_EQ(cos_standin(0), 16384);
    EXPECT_EQ(cos_standin(512), -16384);
    EXPECT_EQ(sin_standin(-256), sin_standin(768));
}

TEST(Distance, IsTheFloorOfTheEuclideanLength) {
    EXPECT_EQ(distance(0, 0, 319, 199), 375);
    EXPECT_EQ(distance(5, 5, 5, 5), 0);
    EXPECT_EQ(distance(10, 0, 0, 0), 10);
    EXPECT_EQ(isqrt(2147395600), 46340);
}

}  // namespace
}  // namespace kx
