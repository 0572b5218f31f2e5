/*
 * Checks that distance drops the fraction: offsets of 319 and 199 give about 375.98, hence 375.
 */
#include <gtest/gtest.h>

#include "raster/geometry.h"

namespace kx {
namespace {

TEST(Distance, IsTheFloorOfTheEuclideanLength) {
    EXPECT_EQ(distance(0, 0, 319, 199), 375);
    EXPECT_EQ(distance(5, 5, 5, 5), 0);
    EXPECT_EQ(distance(10, 0, 0, 0), 10);
    EXPECT_EQ(isqrt(2147395600), 46340);
}

}  // namespace
}  // namespace kx
