// The polygon tools driven as a user drives them: pointer moves and presses queued on the
// headless backend, the handler called from the tool table, and then the painted pixels and
// the polygon kept in "KXTEMP.PLY" checked.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "base/program_state.h"
#include "input/input.h"
#include "paint/paint_fixture.h"
#include "paint/poly_fields.h"
#include "paint/polygon.h"
#include "paint/ring_points.h"
#include "paint/tools.h"
#include "platform/headless/headless.h"
#include "raster/trig.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::kBackground;
using test::kColor;
using test::PaintedPoints;
using test::Ring;
using test::ring_points;

class PolyToolRun : public test::PaintTest {
  protected:
    void SetUp() override {
        test::PaintTest::SetUp();
        test::use_fresh_program_home();
        scratch_files_fill(2);
        settings.set(field::brush_size, 0);
    }
    void TearDown() override {
        poly_free(current_poly());
        test::PaintTest::TearDown();
    }

    void move(int x, int y) { headless::queue_move(x, y); }
    void press() { headless::queue_buttons(held_ |= kMouseLeft); }
    void release() { headless::queue_buttons(held_ &= ~kMouseLeft); }
    void click(int x, int y) {
        move(x, y);
        press();
        release();
    }
    void right_click() {
        headless::queue_buttons(held_ | kMouseRight);
        headless::queue_buttons(held_);
    }

    static void run(int tool) {
        headless::queue_key('x');
        settings.set(field::tool, uint16_t(tool));
        wait_input();
        run_tool(tool);
        wait_input();  // the key that ended the tool, as the main loop sees it
    }

    // The polygon the tool kept as the last one drawn.
    static Ring kept() {
        Poly poly;
        EXPECT_TRUE(poly_load(scratch_file(ScratchFile::poly), &poly));
        const Ring ring = ring_points(poly);
        poly_free(poly);
        return ring;
    }

  private:
    int held_ = 0;
};

// POLY and SPLINE alike, filled or not, closed or open.
TEST_F(PolyToolRun, PolyOrSplineEndedAtOnceDrawsOneBrushDot) {
    settings.set(field::brush_size, 2);
    for (int tool : {int(kToolPoly), int(kToolSpline)}) {
        for (int filled : {0, 1}) {
            for (int closed : {0, 1}) {
                SCOPED_TRACE(testing::Message() << "tool " << tool << " filled " << filled
                                                << " closed " << closed);
                fill_picture(kBackground);
                settings.set(field::filled, uint16_t(filled));
                settings.set(field::closed, uint16_t(closed));
                click(100, 80);
                right_click();
                run(tool);
                // Brush size 2 is a plus of five pixels.
                EXPECT_EQ(painted(),
                          (PaintedPoints{{100, 79}, {99, 80}, {100, 80}, {101, 80}, {100, 81}}));
                EXPECT_EQ(kept(), (Ring{{100, 80}}));
            }
        }
    }
}

TEST_F(PolyToolRun, FilledTriangleIsFilledAndItsPreviewIsGone) {
    click(10, 10);
    move(40, 60);  // the following point wanders off before the corners are fixed
    click(30, 10);
    click(20, 30);
    move(200, 150);
    right_click();
    run(kToolPoly);
    EXPECT_EQ(kept(), (Ring{{10, 10}, {30, 10}, {20, 30}}));
    const PaintedPoints points = painted();
    for (int x = 10; x <= 30; ++x) EXPECT_TRUE(points.count({x, 10})) << x;
    EXPECT_TRUE(points.count({20, 20}));
    EXPECT_TRUE(points.count({20, 30}));
    for (const auto& [x, y] : points) EXPECT_TRUE(y >= 10 && y <= 30 && x >= 10 && x <= 30);
}

TEST_F(PolyToolRun, OutlinedOpenSplineThroughTwoPointsIsTheirSegment) {
    settings.set(field::filled, 0);
    settings.set(field::closed, 0);
    click(10, 50);
    click(170, 50);
    right_click();
    run(kToolSpline);
    EXPECT_EQ(kept(), (Ring{{10, 50}, {170, 50}}));
    PaintedPoints segment;
    for (int x = 10; x <= 170; ++x) segment.insert({x, 50});
    EXPECT_EQ(painted(), segment);
}

TEST_F(PolyToolRun, RegularTriangleWithThePointerBelowTheCentre) {
    settings.set(field::shape_points, 3);
    click(160, 100);
    move(160, 120);
    move(160, 150);
    press();
    release();
    run(kToolRPoly);
    Ring expected;
    for (int angle : {683, 341, 0}) {
        expected.push_back(
            {160 + table_cos(angle) * 50 / 16384, 100 + table_sin(angle) * 50 / 16384});
    }
    EXPECT_EQ(kept(), expected);
    EXPECT_TRUE(painted().count({180, 100}));  // filled inside
}

TEST_F(PolyToolRun, PointEditorMovesTheNearestPointAndPutsBackACancelledOne) {
    Poly& poly = current_poly();
    for (auto [x, y] : {std::pair{50, 50}, {100, 50}, {100, 100}}) poly_append(poly, x, y);
    settings.set(field::closed, 0);
    click(99, 60);  // nearest (100, 50)
    move(150, 40);
    click(160, 30);  // fixed there
    click(75, 75);   // (50, 50) and (100, 100) are as near: the first is taken
    move(10, 10);
    right_click();  // put back
    right_click();  // the end of editing
    edit_poly_points(poly);
    EXPECT_EQ(ring_points(poly), (Ring{{50, 50}, {160, 30}, {100, 100}}));
    EXPECT_EQ(poly.closed, 0);
    EXPECT_EQ(painted(), PaintedPoints{}) << "outline and markers are taken off";
}

TEST_F(PolyToolRun, OvalOnAMinorAxisWithThePointerBelow) {
    click(100, 90);
    click(100, 110);  // minor axis: centre (100, 100), semi-axis 10
    move(100, 130);
    move(100, 150);
    press();
    release();
    run(kToolOval);
    const Ring ring = kept();
    ASSERT_EQ(ring.size(), 32u);                    // the first power of two above (50 + 10) / 2
    EXPECT_EQ(ring[31], std::make_pair(100, 150));  // generated first: the major axis, down
    EXPECT_EQ(ring[31 - 8], std::make_pair(110, 100));
    EXPECT_EQ(ring[31 - 16], std::make_pair(100, 50));
    EXPECT_TRUE(painted().count({100, 120}));
    EXPECT_FALSE(painted().count({112, 100}));
}

TEST_F(PolyToolRun, SpiralThroughOneAndAHalfTurnsDraws65Points) {
    settings.set(field::ink, kInkOpaque);
    const int cx = 160, cy = 100, r = 50;
    click(cx, cy);
    click(cx + r, cy);  // the start direction: to the right
    // Around clockwise on the screen (right, down, left, up...) in eighths of a turn.
    for (int i = 1; i <= 24; ++i) {
        const double a = (256 - 64 * i) * 2 * M_PI / 1024;
        move(cx + int(std::lround(r * std::sin(a))), cy + int(std::lround(r * std::cos(a))));
    }
    press();
    release();
    run(kToolSpiral);
    const Ring ring = kept();
    ASSERT_EQ(ring.size(), 65u);
    EXPECT_EQ(ring.back(), std::make_pair(cx, cy));  // it starts at the centre
    EXPECT_EQ(ring.front(), std::make_pair(cx - r, cy));
    EXPECT_TRUE(painted().count({cx - r, cy}));
}

TEST_F(PolyToolRun, ShapeKeepsTheDraggedBoundaryClosed) {
    settings.set(field::closed, 0);
    move(50, 50);
    press();
    move(90, 50);
    move(90, 90);
    move(50, 90);
    release();
    run(kToolShape);
    EXPECT_EQ(kept(), (Ring{{50, 50}, {90, 50}, {90, 90}, {50, 90}}));
    EXPECT_TRUE(painted().count({70, 70}));
    EXPECT_TRUE(painted().count({50, 70}));  // the closing edge
    EXPECT_EQ(settings.get(field::closed), 0);
}

}  // namespace
}  // namespace kx
