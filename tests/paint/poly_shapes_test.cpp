// The generated shapes: where their points fall, in which ring order, and how many there are.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "paint/polygon.h"
#include "paint/ring_points.h"
#include "raster/geometry.h"
#include "raster/trig.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::Ring;
using test::ring_points;

class Shapes : public testing::Test {
  protected:
    void SetUp() override { test::ensure_arena(); }
    void TearDown() override { poly_free(current_poly()); }
};

TEST_F(Shapes, RegularTriangleWithThePointerBelowHasCornersAtAngles0_341_683) {
    ASSERT_TRUE(make_shape(160, 100, 100, 0, 3, ShapeKind::rpoly, 33));
    const Poly& poly = current_poly();
    EXPECT_EQ(poly.closed, 1);
    // Generated at 0, 341, 683, each put in front: the ring runs from the last one.
    Ring expected;
    for (int angle : {683, 341, 0}) {
        expected.push_back(
            {160 + table_cos(angle) * 100 / 16384, 100 + table_sin(angle) * 100 / 16384});
    }
    EXPECT_EQ(ring_points(poly), expected);
    EXPECT_EQ(ring_points(poly).back(), std::make_pair(260, 100));
}

TEST_F(Shapes, StarAlternatesOuterAndInnerRadius) {
    ASSERT_TRUE(make_shape(160, 100, 90, 0, 5, ShapeKind::star, 33));
    const Ring points = ring_points(current_poly());
    ASSERT_EQ(points.size(), 10u);
    const int inner = (33 * 90 + 50) / 100;  // 30
    // The ring's last point is the first generated (outer), so outer points sit at odd places.
    for (size_t k = 0; k < points.size(); ++k) {
        const int r = int(distance(160, 100, points[k].first, points[k].second));
        const int want = k % 2 == 1 ? 90 : inner;
        EXPECT_NEAR(r, want, 2) << "point " << k;  // both offsets truncate
    }
}

TEST_F(Shapes, PetalHas32PointsAPetalReachingOutAtEveryHalfTurnOfTheCosine) {
    ASSERT_TRUE(make_shape(160, 100, 80, 0, 4, ShapeKind::petal, 25));
    const Ring points = ring_points(current_poly());
    ASSERT_EQ(points.size(), 128u);
    const int inner = (80 * 25 + 50) / 100;
    auto radius_of_generated = [&](int i) {
        const auto& p = points[points.size() - 1 - size_t(i)];
        return int(distance(160, 100, p.first, p.second));
    };
    for (int i : {0, 32, 64, 96}) EXPECT_NEAR(radius_of_generated(i), 80, 1) << i;  // o = 0, 512..
    for (int i : {16, 48, 80, 112}) EXPECT_NEAR(radius_of_generated(i), inner, 1) << i;
}

struct OvalCase {
    int angle, i;
    int x, y;  // offset from the centre of generated point i
};

TEST_F(Shapes, OvalPointsUnrotatedAndRotated) {
    // Major semi-axis 50, minor 20, 8 points: point 2 has o = 256, point 0 has o = 0.
    const OvalCase cases[] = {
        {0, 0, 0, 50},                       // pointer straight below: the major axis runs down
        {0, 2, 20, 0},   {512, 0, 0, 50},    // the same formulas
        {256, 0, 0, 20},                     // b and e exchanged
        {256, 2, 50, 0}, {128, 0, 35, -35},  // rounded through m = 1131, h = -1131
    };
    for (const OvalCase& c : cases) {
        ASSERT_TRUE(make_shape(100, 100, 50, c.angle, 8, ShapeKind::oval, 20));
        const Ring points = ring_points(current_poly());
        ASSERT_EQ(points.size(), 8u);
        const auto& p = points[7 - size_t(c.i)];
        EXPECT_EQ(p, std::make_pair(100 + c.x, 100 + c.y)) << "angle " << c.angle << " i " << c.i;
    }
}

TEST_F(Shapes, SpiralOfOneAndAHalfTurnsHas65PointsFromTheCentreOut) {
    ASSERT_TRUE(make_spiral(160, 100, 64, 0, 1536));
    const Poly& poly = current_poly();
    EXPECT_EQ(poly.closed, 0);
    const Ring points = ring_points(poly);
    ASSERT_EQ(points.size(), 65u);
    // The last generated (radius 64 after 1536 units, that is at 512) comes first.
    EXPECT_EQ(points.front(), std::make_pair(160 - 64, 100));
    EXPECT_EQ(points.back(), std::make_pair(160, 100));
}

TEST_F(Shapes, CountsARingCannotHoldMakeNoShape) {
    ASSERT_TRUE(make_shape(100, 100, 10, 0, 4, ShapeKind::rpoly, 0));
    EXPECT_FALSE(make_shape(100, 100, 10, 0, 0, ShapeKind::rpoly, 0));
    EXPECT_EQ(current_poly().count, 0);
    EXPECT_FALSE(make_shape(100, 100, 10, 0, 2000, ShapeKind::petal, 0));
    EXPECT_FALSE(make_spiral(100, 100, 10, 0, 1024 * 1100));
    EXPECT_EQ(current_poly().points, nullptr);
}

}  // namespace
}  // namespace kx
