// The drawing tools driven as a user drives them: pointer moves, presses and releases queued on
// the headless backend, the tool's handler called from the tool table the way the main loop
// calls it, and the painted pixels checked afterwards. Each run ends with a key, which ends the
// handler and is left for the main loop to answer.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "input/input.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "paint/paint_fixture.h"
#include "paint/tools.h"
#include "platform/headless/headless.h"
#include "raster/steppers.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

using test::kBackground;
using test::kColor;
using Points = std::set<std::pair<int, int>>;

class ToolRun : public test::PaintTest {
  protected:
    void SetUp() override {
        test::PaintTest::SetUp();
        settings.set(field::brush_size, 0);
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
    void rest(int polls) { headless::queue_wait(polls); }
    // A drag in equal steps of the pointer, one step a poll.
    void drag(int x0, int y0, int x1, int y1, int steps) {
        move(x0, y0);
        press();
        for (int i = 1; i <= steps; ++i)
            move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        release();
    }

    // As the main loop does: wait for the first input, then hand over to the tool. The key
    // queued last ends the handler, and the main loop's next wait still sees it.
    static void run(int tool) {
        headless::queue_key('x');
        settings.set(field::tool, uint16_t(tool));
        wait_input();
        run_tool(tool);
        wait_input();
        EXPECT_TRUE(input_state().key_hit) << "the key that ended the tool is kept";
        EXPECT_EQ(input_state().key & 0xFF, 'x');
    }

    static Points painted(uint8_t background = kBackground) {
        Points points;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (live(x, y) != background) points.insert({x, y});
            }
        }
        return points;
    }
    static Points box_points(int x0, int y0, int x1, int y1) {
        Points points;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) points.insert({x, y});
        }
        return points;
    }

  private:
    int held_ = 0;
};

TEST_F(ToolRun, LineWithBrushFourCoversRowsFortyEightToFiftyTwo) {
    settings.set(field::brush_size, 4);
    click(10, 50);
    move(20, 55);
    click(30, 50);
    run(kToolLine);
    Points points = painted();
    for (int y = 48; y <= 52; ++y) {
        for (int x = 10; x <= 30; ++x) ASSERT_TRUE(points.count({x, y})) << x << "," << y;
    }
    for (const auto& [x, y] : points) {
        EXPECT_TRUE(y >= 48 && y <= 52 && x >= 8 && x <= 32) << x << "," << y;
    }
    // The brush image is stamped at both ends: its widest row reaches two pixels beyond them.
    EXPECT_TRUE(points.count({8, 50}));
    EXPECT_TRUE(points.count({32, 50}));
    EXPECT_FALSE(points.count({8, 48}));
}

TEST_F(ToolRun, OnePixelLineIsExactlyTheLineStepper) {
    click(10, 20);
    click(70, 45);
    run(kToolLine);
    Points expected;
    line_points(10, 20, 70, 45, [&](int x, int y) { expected.insert({x, y}); });
    EXPECT_EQ(painted(), expected);
}

TEST_F(ToolRun, CancelledRubberBandsDrawNothing) {
    for (int tool : {int(kToolLine), int(kToolBox), int(kToolCircle)}) {
        SCOPED_TRACE(tool);
        auto before = test::display_pixels();
        click(40, 40);
        move(90, 70);
        rest(2);
        right_click();
        click(40, 40);  // the tool stays active for another band, cancelled at once
        move(45, 40);
        right_click();
        rest(1);
        run(tool);
        EXPECT_EQ(test::display_pixels(), before);
    }
}

TEST_F(ToolRun, FilledBoxAndOutlinedBox) {
    settings.set(field::filled, 1);
    click(60, 70);
    click(20, 30);  // corners in either order
    run(kToolBox);
    EXPECT_EQ(painted(), box_points(20, 30, 60, 70));

    // Unfilled with the one-pixel brush: four lines sharing their corners.
    fill_picture(kBackground);
    settings.set(field::filled, 0);
    click(100, 100);
    click(140, 120);
    run(kToolBox);
    Points outline = box_points(100, 100, 140, 120);
    for (const auto& p : box_points(101, 101, 139, 119)) outline.erase(p);
    EXPECT_EQ(painted(), outline);
}

TEST_F(ToolRun, FilledTwoColourBoxGetsAnOutlineInTheOutlineColour) {
    settings.set(field::filled, 1);
    settings.set(field::two_color, 1);
    settings.set(field::outline_color, 77);
    click(20, 20);
    click(40, 30);
    run(kToolBox);
    EXPECT_EQ(live(20, 20), 77);
    EXPECT_EQ(live(40, 25), 77);
    EXPECT_EQ(live(30, 25), kColor);
    EXPECT_EQ(settings.get(field::ccolor), kColor) << "the current colour comes back";
}

TEST_F(ToolRun, CircleFilledWithTwoColourOutline) {
    settings.set(field::filled, 1);
    settings.set(field::two_color, 1);
    settings.set(field::outline_color, 77);
    click(100, 100);
    click(110, 100);  // radius 10
    run(kToolCircle);
    EXPECT_EQ(live(100, 100), kColor);
    EXPECT_EQ(live(105, 103), kColor);
    for (auto [x, y] : {std::pair{110, 100}, {90, 100}, {100, 110}, {100, 90}}) {
        EXPECT_EQ(live(x, y), 77) << x << "," << y;
    }
    EXPECT_EQ(live(111, 100), kBackground);
    Points points = painted();
    for (const auto& [x, y] : points) {
        EXPECT_LE(distance(x, y, 100, 100), 10) << x << "," << y;
    }
}

TEST_F(ToolRun, CircleOutlineWithTheBrush) {
    settings.set(field::filled, 0);
    settings.set(field::brush_size, 2);  // a plus of five pixels
    click(100, 100);
    click(100, 120);  // radius 20
    run(kToolCircle);
    EXPECT_EQ(live(100, 100), kBackground);
    for (auto [x, y] : {std::pair{121, 100}, {119, 100}, {100, 121}, {79, 100}}) {
        EXPECT_EQ(live(x, y), kColor) << x << "," << y;
    }
    EXPECT_EQ(live(122, 100), kBackground);
}

TEST_F(ToolRun, FillStopsAtACheckerboardsDiagonals) {
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) put(x, y, ((x / 10 + y / 10) & 1) ? 60 : kBackground);
    }
    click(15, 15);
    run(kToolFill);
    EXPECT_EQ(painted(), [&] {
        // The cell clicked, and the other cells of colour 60 that were there before.
        Points points = box_points(10, 10, 19, 19);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if ((x / 10 + y / 10) & 1) points.insert({x, y});
            }
        }
        return points;
    }());
    EXPECT_EQ(live(15, 15), kColor);
    EXPECT_EQ(live(25, 25), kBackground) << "the diagonal neighbour cell is not reached";
    EXPECT_EQ(live(5, 5), kBackground);
}

TEST_F(ToolRun, FillWithVGradStretchesTheClusterOverTheRegion) {
    test::set_cluster(150, 10);
    use_ink(kInkVGrad);
    put_box(40, 50, 90, 149, 60);
    click(60, 100);
    run(kToolFill);
    for (int x = 40; x <= 90; ++x) {
        ASSERT_EQ(live(x, 50), 150) << x;
        ASSERT_EQ(live(x, 149), 159) << x;
    }
    EXPECT_EQ(live(39, 100), kBackground);
}

TEST_F(ToolRun, FillToPaintsInsideTheBoundaryAndItsSeed) {
    // A box outline of colour 60 with a dot of another colour inside.
    put_box(40, 40, 80, 80, 60);
    put_box(41, 41, 79, 79, kBackground);
    put(60, 60, 61);
    click(40, 60);  // the boundary colour
    click(50, 50);  // inside
    run(kToolFillTo);
    EXPECT_EQ(painted(), [&] {
        Points points = box_points(40, 40, 80, 80);
        return points;
    }());
    EXPECT_EQ(live(60, 60), kColor) << "any colour but the boundary joins the region";
    EXPECT_EQ(live(40, 40), 60);
    EXPECT_EQ(live(41, 41), kColor);

    // The second click on the boundary colour itself still paints that pixel.
    fill_picture(kBackground);
    put_box(0, 100, 319, 104, 60);
    click(5, 102);
    click(160, 102);
    run(kToolFillTo);
    EXPECT_EQ(live(160, 102), kColor);
    EXPECT_EQ(live(161, 102), 60);
}

TEST_F(ToolRun, FillToWithoutASecondLeftClickDoesNothing) {
    auto before = test::display_pixels();
    click(40, 60);
    right_click();
    run(kToolFillTo);
    EXPECT_EQ(test::display_pixels(), before);
}

TEST_F(ToolRun, EdgeNeverPaintsTheBorderRowsAndColumns) {
    put_box(160, 0, 319, 199, 60);  // colour 20 on the left half, touching three borders
    click(50, 50);
    run(kToolEdge);
    Points expected;
    for (int y = 1; y <= 198; ++y) expected.insert({159, y});
    EXPECT_EQ(painted(), [&] {
        Points points = expected;
        for (const auto& p : box_points(160, 0, 319, 199)) points.insert(p);
        return points;
    }());
    EXPECT_EQ(live(159, 0), kBackground);
    EXPECT_EQ(live(159, 199), kBackground);
    EXPECT_EQ(live(0, 100), kBackground);
}

TEST_F(ToolRun, GelPaintsFourLayersOfFallingRadius) {
    // With the one-pixel brush the layers are discs of radius 2, 1, 1 and 0 at 15, 32, 51 and
    // 72 percent. From the background (20, 0, 32) toward the current colour (36, 20, 32):
    // 15 percent gives (22, 3, 32), fitted to 22; then 32 percent (26, 6, 32) fits 26; 51
    // percent (31, 10, 32) fits 31; 72 percent (35, 14, 32) fits 64 + 35. The pointer rests
    // before the click, so the smoothed position is the click.
    move(100, 100);
    rest(4);
    click(100, 100);
    run(kToolGel);
    Points disc2;
    circle_spans(100, 100, 2, [&](int y, int xl, int xr) {
        for (int x = xl; x <= xr; ++x) disc2.insert({x, y});
    });
    EXPECT_EQ(painted(), disc2);
    EXPECT_EQ(live(100, 100), 64 + 35);
    EXPECT_EQ(live(101, 101), 31) << "the radius-1 disc is a 3 by 3 square";
    EXPECT_EQ(live(102, 100), 22);
    EXPECT_EQ(live(100, 98), 22);
    EXPECT_FALSE(input_state().smoothing) << "smoothing is off again";
}

// The smoothed pointer trails the pointer's last positions, also those from before the press:
// a click at the end of a fast approach puts the discs behind the click.
TEST_F(ToolRun, GelDiscsFollowTheSmoothedPointer) {
    move(100, 100);
    rest(4);  // at rest the smoothed position is the pointer
    move(130, 100);
    move(140, 100);
    press();
    release();
    run(kToolGel);
    // Newest first, the last four positions are 140 (the release), 140 (the press), 140 and
    // 130: (8 * 140 + 4 * 140 + 2 * 140 + 130 + 7) / 15 = 139.
    EXPECT_EQ(live(139, 100), 64 + 35) << "the centre takes all four layers";
    EXPECT_EQ(live(141, 100), 22) << "the widest disc's rim";
    EXPECT_EQ(live(142, 100), kBackground);
}

TEST_F(ToolRun, GelWithAnotherInkBlendsItsColour) {
    use_ink(kInkXor);
    settings.set(field::brush_size, 3);  // radii 8, 6, 4 and 2
    move(100, 100);
    rest(4);
    click(100, 100);
    run(kToolGel);
    EXPECT_NE(live(108, 100), kBackground);
    EXPECT_EQ(live(109, 100), kBackground);
    EXPECT_NE(live(100, 100), live(108, 100)) << "the centre takes more layers";
    EXPECT_FALSE(ink_prepared());
}

TEST_F(ToolRun, DrizzleThinsAtSpeed) {
    settings.set(field::brush_size, 6);
    // At rest the brush grows to its full size once three measurements saw no motion.
    move(50, 50);
    press();
    rest(20);
    release();
    // A fast stroke: 16 display pixels a poll.
    drag(10, 150, 310, 150, 19);
    run(kToolDrizzle);
    EXPECT_EQ(live(53, 50), kColor) << "the full size-6 brush is 7 pixels wide";
    EXPECT_EQ(live(50, 53), kColor);
    EXPECT_EQ(live(54, 50), kBackground);
    for (int x = 200; x <= 300; ++x) {
        ASSERT_EQ(live(x, 150), kColor) << x;
        ASSERT_EQ(live(x, 149), kBackground) << x;
        ASSERT_EQ(live(x, 151), kBackground) << x;
    }
    EXPECT_EQ(settings.get(field::brush_size), 6) << "the brush size comes back";
}

TEST_F(ToolRun, DrawJoinsThePointerPositionsAndStreakStampsThem) {
    drag(20, 100, 300, 100, 7);  // 40 pixels a poll
    run(kToolDraw);
    for (int x = 20; x <= 300; ++x) ASSERT_EQ(live(x, 100), kColor) << x;

    fill_picture(kBackground);
    drag(20, 100, 300, 100, 7);
    run(kToolStreak);
    EXPECT_EQ(live(20, 100), kColor);
    EXPECT_EQ(live(60, 100), kColor);
    EXPECT_EQ(live(40, 100), kBackground) << "a fast streak is broken";
}

TEST_F(ToolRun, SprayStaysWithinItsWidth) {
    settings.set(field::air_speed, 20);
    settings.set(field::spray_width, 12);
    move(160, 100);
    press();
    rest(6);
    release();
    run(kToolSpray);
    Points points = painted();
    EXPECT_GT(points.size(), 10u);
    for (const auto& [x, y] : points) {
        EXPECT_LE(std::abs(x - 160), 12) << x << "," << y;
        EXPECT_LE(std::abs(y - 100), 12) << x << "," << y;
    }
}

TEST_F(ToolRun, SeparateReplacesTheColoursPicked) {
    put_box(10, 10, 50, 50, 60);
    put_box(60, 10, 100, 50, 61);
    put_box(110, 10, 150, 50, 62);
    settings.set(field::sep_mode, 0);  // SINGLE: the colours under the pointer while held
    drag(30, 30, 80, 30, 5);
    run(kToolSeparate);
    EXPECT_EQ(live(10, 10), kColor);
    EXPECT_EQ(live(100, 50), kColor);
    EXPECT_EQ(live(110, 10), 62);
    EXPECT_EQ(live(5, 5), kBackground);
}

TEST_F(ToolRun, SeparateClusterModeWithinABox) {
    put_box(10, 10, 50, 50, 151);
    put_box(60, 10, 100, 50, 152);
    put(200, 10, 151);
    test::set_cluster(151, 1);
    settings.set(field::sep_mode, 2);
    settings.set(field::sep_boxed, 1);
    click(0, 0);
    click(80, 80);    // the box
    click(200, 150);  // confirmed
    run(kToolSeparate);
    EXPECT_EQ(live(30, 30), kColor);
    EXPECT_EQ(live(70, 30), 152);
    EXPECT_EQ(live(200, 10), 151) << "outside the box";
}

TEST_F(ToolRun, SeparateNearModeTakesColoursWithinTheThreshold) {
    put_box(10, 10, 50, 50, 60);    // (60, 0, 32)
    put_box(60, 10, 100, 50, 58);   // (58, 0, 32): 2 away
    put_box(110, 10, 150, 50, 50);  // (50, 0, 32): 10 away
    settings.set(field::sep_mode, 1);
    settings.set(field::near_threshold, 3);  // distance 3 * 111 / 100 = 3
    click(30, 30);
    run(kToolSeparate);
    EXPECT_EQ(live(30, 30), kColor);
    EXPECT_EQ(live(80, 30), kColor);
    EXPECT_EQ(live(130, 30), 50);
    EXPECT_EQ(live(5, 5), kBackground);
}

// A tool number from a damaged settings file runs nothing, even with a press waiting.
TEST_F(ToolRun, ToolNumbersOutsideTheTableRunNothing) {
    auto before = test::display_pixels();
    click(40, 40);
    wait_input();
    const int pending = headless::pending_changes();
    for (int tool : {-1, int(kToolCount), 255}) run_tool(tool);
    EXPECT_EQ(test::display_pixels(), before);
    EXPECT_EQ(headless::pending_changes(), pending) << "no input was taken";
}

TEST_F(ToolRun, ShortenedToolNamesKeepTheirDots) {
    EXPECT_STREQ(tool_table()[kToolSeparate].name, "SEP.");
    EXPECT_STREQ(tool_table()[kToolDrizzle].name, "DRIZ.");
}

}  // namespace
}  // namespace kx
