// The brush: its stamp, the thick line's band across every direction, and the cursor image.
#include "paint/brush.h"

#include <gtest/gtest.h>

#include <utility>

#include "paint_fixture.h"
#include "raster/steppers.h"

namespace kx {
namespace {

using test::kBackground;
using test::PaintedPoints;

class Brush : public test::PaintTest {
  protected:
    // The drawing functions take no size, so a test must choose it here before it draws.
    static void set_size(int size) { settings.set(field::brush_size, uint16_t(size)); }
};

TEST_F(Brush, DotStampsTheImageAroundItsCentre) {
    set_size(3);  // rows 6..9: 0180 03C0 03C0 0180
    brush_dot(100, 100);
    // Bit column 8 and row 8 of the 16 by 16 image land on the given point. Row 6, 0180, has
    // columns 7 and 8 set and so paints x 99 and 100 at y 98.
    PaintedPoints expected = {{99, 98},  {100, 98}, {98, 99},   {99, 99},   {100, 99}, {101, 99},
                              {98, 100}, {99, 100}, {100, 100}, {101, 100}, {99, 101}, {100, 101}};
    EXPECT_EQ(painted(), expected);
}

TEST_F(Brush, EveryImageCoversItsCentreAndGrowsWithSize) {
    int previous = 0;
    for (int size = 1; size <= 10; ++size) {
        // Without a clean picture the points of smaller stamps would stay and the count could
        // never fall, whatever the image.
        fill_picture(kBackground);
        set_size(size);
        brush_dot(160, 100);
        PaintedPoints points = painted();
        EXPECT_TRUE(points.count({160, 100})) << size;
        EXPECT_GE(int(points.size()), previous) << size;
        previous = int(points.size());
    }
}

TEST_F(Brush, OnePixelLineIsTheLineStepper) {
    set_size(0);
    brush_line(10, 20, 47, 35);
    PaintedPoints expected;
    // The expected points come from the stepper itself, so this pins that size 0 draws the bare
    // line with no stamp around it.
    line_points(10, 20, 47, 35, [&](int x, int y) { expected.insert({x, y}); });
    EXPECT_EQ(painted(), expected);
}

TEST_F(Brush, HorizontalLineOfSizeFourCoversRowsFortyEightToFiftyTwo) {
    set_size(4);
    brush_line(10, 50, 30, 50);
    PaintedPoints points = painted();
    for (int y = 48; y <= 52; ++y) {
        for (int x = 10; x <= 30; ++x) EXPECT_TRUE(points.count({x, y})) << x << "," << y;
    }
    // The loop above proves the band has no holes; this one proves that nothing is painted outside
    // it.
    for (const auto& [x, y] : points) {
        EXPECT_GE(y, 48);
        EXPECT_LE(y, 52);
        EXPECT_GE(x, 10) << "the near end is not stamped by brush_line";
        EXPECT_LE(x, 32) << "the far end's stamp reaches two pixels beyond it";
    }
    EXPECT_TRUE(points.count({32, 50}));
}

// The band runs between the octagon points across the line: x +-2 for a vertical line, y +-2
// for a horizontal one, whichever way the line is drawn.
TEST_F(Brush, BandIsAcrossTheLineInEveryDirection) {
    struct Case {
        int x0, y0, x1, y1;
        bool vertical;
    } cases[] = {{50, 10, 50, 40, true},
                 {50, 40, 50, 10, true},
                 {10, 50, 30, 50, false},
                 {30, 50, 10, 50, false}};
    set_size(4);
    for (const Case& c : cases) {
        fill_picture(kBackground);
        brush_line(c.x0, c.y0, c.x1, c.y1);
        PaintedPoints points = painted();
        // The band is sampled halfway along, far from the far end's stamp, so that the stamp
        // cannot stand in for a missing band: for the first case that is (50, 25), with the end at
        // y 40.
        int mid_x = (c.x0 + c.x1) / 2, mid_y = (c.y0 + c.y1) / 2;
        for (int d = -2; d <= 2; ++d) {
            int x = c.vertical ? mid_x + d : mid_x;
            int y = c.vertical ? mid_y : mid_y + d;
            EXPECT_TRUE(points.count({x, y})) << c.x0 << "," << c.y0 << " offset " << d;
        }
        // Three pixels out is already beyond the band, which ends at offset 2.
        int x = c.vertical ? mid_x + 3 : mid_x, y = c.vertical ? mid_y : mid_y + 3;
        EXPECT_FALSE(points.count({x, y})) << c.x0 << "," << c.y0;
    }
}

TEST_F(Brush, SegmentStampsBothEnds) {
    set_size(4);
    brush_segment(10, 50, 30, 50);
    // x 8 is two pixels before the near end, a point brush_line alone leaves unpainted.
    EXPECT_TRUE(painted().count({8, 50}));
    EXPECT_TRUE(painted().count({32, 50}));
}

TEST_F(Brush, CursorImageFollowsTheSize) {
    set_size(0);
    EXPECT_EQ(brush_cursor_image(), nullptr);
    set_size(1);
    const uint8_t* image = brush_cursor_image();
    ASSERT_NE(image, nullptr);
    for (int row = 0; row < 16; ++row) {
        bool set = row == 7 || row == 8;
        // Each row is two bytes, the left half first: 01 80 sets columns 7 and 8, so size 1 is a 2
        // by 2 block.
        EXPECT_EQ(image[2 * row], set ? 0x01 : 0) << row;
        EXPECT_EQ(image[2 * row + 1], set ? 0x80 : 0) << row;
    }
    set_size(10);
    const uint8_t* largest = brush_cursor_image();
    set_size(99);
    // Comparing pointers, not contents, shows that both sizes select the same table entry.
    EXPECT_EQ(brush_cursor_image(), largest) << "a size beyond the table is the largest brush";
}

}  // namespace
}  // namespace kx
