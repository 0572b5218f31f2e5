// The fixed-point spline: the straight two-point case, closed curves through their points,
// and coordinates whose products need more than 32 bits.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "paint/polygon.h"
#include "paint/ring_points.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::Ring;
using test::ring_points;

Poly ring_of(const Ring& points) {
    Poly poly;
    for (const auto& [x, y] : points) poly_append(poly, x, y);
    return poly;
}

class Spline : public testing::Test {
  protected:
    void SetUp() override { test::ensure_arena(); }
    void TearDown() override {
        poly_free(control);
        poly_free(curve);
    }
    Poly control, curve;
};

TEST_F(Spline, TwoPointsOpenAreTheStraightSegmentIn17EasedSteps) {
    control = ring_of({{10, 50}, {170, 50}});
    ASSERT_TRUE(spline_poly(control, false, kSplineSteps, SplineShape{}, &curve));
    const Ring points = ring_points(curve);
    ASSERT_EQ(points.size(), 17u);
    for (const auto& p : points) EXPECT_EQ(p.second, 50);
    // Zero tangents at both ends: the Hermite weights ease in and out.
    const std::pair<int, int> at[] = {{0, 10}, {4, 35}, {8, 90}, {12, 145}, {16, 170}};
    for (const auto& [k, x] : at) EXPECT_EQ(points[size_t(k)].first, x) << "step " << k;
}

TEST_F(Spline, PlotGetsEveryStepFromThePreviousPointOfItsSegment) {
    control = ring_of({{10, 50}, {170, 50}, {170, 150}});
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> lines;
    auto record = [&](int x, int y, int px, int py) { lines.push_back({{px, py}, {x, y}}); };
    const SplinePlot plot = record;
    ASSERT_TRUE(spline_run(control, false, kSplineSteps, SplineShape{}, &plot, nullptr));
    ASSERT_EQ(lines.size(), 32u);
    // Steps go k by k across both segments: the first two lines start at the two control
    // points, and every later line starts where the same segment's line before it ended.
    EXPECT_EQ(lines[0].first, std::make_pair(10, 50));
    EXPECT_EQ(lines[1].first, std::make_pair(170, 50));
    for (size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].first, lines[i - 2].second);
    EXPECT_EQ(lines[31].second, std::make_pair(170, 150));
}

TEST_F(Spline, ClosedCurvePassesThroughEveryPointAndItsLastSegmentEndsOnTheFirst) {
    const Ring corners = {{40, 40}, {200, 60}, {120, 180}};
    control = ring_of(corners);
    ASSERT_TRUE(spline_poly(control, true, kSplineSteps, SplineShape{3, -2, 5}, &curve));
    const Ring points = ring_points(curve);
    ASSERT_EQ(points.size(), 48u);
    EXPECT_EQ(curve.closed, 1);
    for (size_t j = 0; j < corners.size(); ++j) EXPECT_EQ(points[16 * j], corners[j]);
    // The last step of the closing segment lies next to the first point, not on a stale one.
    EXPECT_LT(std::abs(points[47].first - 40) + std::abs(points[47].second - 40), 20);
}

TEST_F(Spline, FarCoordinatesKeepTheirControlPoints) {
    // x * 2048 times a tangent weight is far beyond 32 bits here.
    const Ring corners = {{-30000, -30000}, {30000, -30000}, {30000, 30000}, {-30000, 30000}};
    control = ring_of(corners);
    ASSERT_TRUE(spline_poly(control, true, kSplineSteps, SplineShape{-20, 20, -20}, &curve));
    const Ring points = ring_points(curve);
    ASSERT_EQ(points.size(), 64u);
    for (size_t j = 0; j < corners.size(); ++j) EXPECT_EQ(points[16 * j], corners[j]);
}

TEST_F(Spline, OnePointIsACurveOfThatPointAndNoPointsAreNone) {
    control = ring_of({{10, 20}});
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> lines;
        auto record = [&](int x, int y, int px, int py) { lines.push_back({{px, py}, {x, y}}); };
        const SplinePlot plot = record;
        EXPECT_TRUE(spline_run(control, closed, kSplineSteps, SplineShape{}, &plot, nullptr));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].first, std::make_pair(10, 20));
        EXPECT_EQ(lines[0].second, std::make_pair(10, 20));
        ASSERT_TRUE(spline_poly(control, closed, kSplineSteps, SplineShape{}, &curve));
        EXPECT_EQ(ring_points(curve), (Ring{{10, 20}}));
        EXPECT_EQ(curve.closed, closed ? 1 : 0);
    }
    poly_free(control);
    int plotted = 0;
    auto count = [&](int, int, int, int) { ++plotted; };
    const SplinePlot plot = count;
    EXPECT_TRUE(spline_run(control, false, kSplineSteps, SplineShape{}, &plot, nullptr));
    EXPECT_FALSE(spline_poly(control, false, kSplineSteps, SplineShape{}, &curve));
    EXPECT_EQ(plotted, 0);
    EXPECT_EQ(curve.count, 0);
}

}  // namespace
}  // namespace kx
