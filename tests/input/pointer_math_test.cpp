/*
 * Checks the arithmetic that turns raw pointer input into picture coordinates: grid snapping, zoom
 * mapping, smoothing over the last four positions and decoding of five-byte tablet reports.
 * Nothing here polls a device; inputs are built as plain values and results compared as exact
 * integers. Many expected numbers depend on 16-bit wraparound, 32-bit intermediate products and
 * division that truncates toward zero, so a change of integer width or rounding makes rows fail.
 */
#include "input/pointer_math.h"

#include <gtest/gtest.h>

#include <vector>

namespace kx {
namespace {

struct SnapCase {
    int16_t value, origin, cell, expected;
};

TEST(GridSnap, RoundsToTheNearestLineTruncatingTowardZero) {
    // A row's result is (cell div 2 + value - origin) div cell x cell + origin. Ties go up: 15
    // with cell 10 gives 20 div 10 = 2 and lands on 20. Below the origin truncation pulls upward:
    // -16 gives -11 div 10 = -1, so it lands on -10 although -20 is nearer.
    const SnapCase cases[] = {
        {14, 0, 10, 10},
        {15, 0, 10, 20},
        {0, 0, 10, 0},
        {4, 0, 10, 0},
        {7, 3, 8, 11},   // (4 + 7 - 3) div 8 = 1
        {6, 3, 8, 3},    // (4 + 6 - 3) div 8 = 0
        {-6, 0, 10, 0},  // -1 div 10 truncates to 0, not -1
        {-16, 0, 10, -10},
        {123, 0, 1, 123},
        {5, 0, 3, 6},    // odd cell: (1 + 5) div 3 = 2
        {57, 0, 0, 57},  // a zero cell counts as 1
        // 5 + 1000 + 32000 wraps to -32531; -3253 x 10 - 32000 wraps back to 1006.
        {1000, -32000, 10, 1006},
    };
    for (const SnapCase& c : cases) {
        EXPECT_EQ(grid_snap(c.value, c.origin, c.cell), c.expected)
            << "value " << c.value << " origin " << c.origin << " cell " << c.cell;
    }
}

struct MapCase {
    const char* what;
    PointerMapping mapping;
    int16_t x, y;
    int16_t expected_x, expected_y;
};

PointerMapping zoom(int16_t zx, int16_t zy, int16_t scale) {
    PointerMapping m;
    m.zoom_on = true;
    m.zoom_x = zx;
    m.zoom_y = zy;
    m.zoom_scale = scale;
    return m;
}

// The mapping comes in by value, so a zoom can be passed as the last argument and returns with the
// grid added; without it the zoom stays at its defaults.
PointerMapping grid(int16_t gx, int16_t gy, int16_t gw, int16_t gh, PointerMapping m = {}) {
    m.grid_on = true;
    m.grid_x = gx;
    m.grid_y = gy;
    m.grid_w = gw;
    m.grid_h = gh;
    return m;
}

TEST(MapPointer, ZoomThenGridWithTheGridResultKeptOnThePicture) {
    // Zoom adds the pointer divided by the scale to the zoom origin: 80 + 101 div 2 = 130.
    // Clamping follows the snap: 318 snaps to 320 and is cut to 319, and with origin -9 and cell
    // 4, 0 snaps to -1 and is raised to 0.
    const MapCase cases[] = {
        {"neither", PointerMapping{}, 123, 45, 123, 45},
        {"zoom 2 at 80,50", zoom(80, 50, 2), 101, 57, 130, 78},
        {"zoom 4 bottom right", zoom(240, 150, 4), 319, 199, 319, 199},
        {"zoom 4 top left", zoom(240, 150, 4), 3, 3, 240, 150},
        {"zero scale counts as 1", zoom(10, 20, 0), 5, 6, 15, 26},
        {"grid 10", grid(0, 0, 10, 10), 14, 15, 10, 20},
        {"grid with origin", grid(2, 3, 8, 6), 11, 4, 10, 3},
        {"grid past the right edge clamps", grid(0, 0, 10, 10), 318, 198, 319, 199},
        {"grid with a negative origin clamps", grid(-9, -9, 4, 4), 0, 0, 0, 0},
        {"zoom then grid", grid(0, 0, 10, 10, zoom(80, 50, 2)), 20, 20, 90, 60},
    };
    for (const MapCase& c : cases) {
        PicturePoint p = map_pointer(c.mapping, c.x, c.y);
        EXPECT_EQ(p.x, c.expected_x) << c.what;
        EXPECT_EQ(p.y, c.expected_y) << c.what;
    }
}

TEST(PointerHistory, NewestEntryMovesDownThroughTheSlots) {
    PointerHistory h;
    history_fill(h, 5, 6);
    EXPECT_EQ(h.index, 0);
    for (int age = 0; age < 4; ++age) EXPECT_EQ(history_at(h, age).x, 5);

    history_push(h, 10, 11);
    EXPECT_EQ(h.x[0], 10);  // written at the index ...
    EXPECT_EQ(h.index, 3);  // ... which then moves down, from 0 to 3
    history_push(h, 20, 21);
    EXPECT_EQ(h.x[3], 20);
    EXPECT_EQ(h.index, 2);

    // The index names the slot to be written next, so age n is read from slot (index + 1 + n) mod
    // 4. With the index at 2, age 0 is slot 3 and age 1 wraps to slot 0.
    EXPECT_EQ(history_at(h, 0).x, 20);
    EXPECT_EQ(history_at(h, 0).y, 21);
    EXPECT_EQ(history_at(h, 1).x, 10);
    EXPECT_EQ(history_at(h, 2).x, 5);
    EXPECT_EQ(history_at(h, 3).x, 5);
}

TEST(PointerHistory, SmoothingWeighsTheNewestMostAndSettlesAfterFourPushes) {
    PointerHistory h;
    history_fill(h, 0, 300);
    // A jump from (0, 300) to (100, 0), held: (8a + 4b + 2c + d + 7) div 15 per push.
    const std::vector<PicturePoint> expected = {{53, 140}, {80, 60}, {93, 20}, {100, 0}};
    // First push: x = (800 + 7) div 15 = 53 and y = (7 x 300 + 7) div 15 = 140. The weights add up
    // to 15, so the fourth push, which replaces the last old entry, gives exactly the held point.
    for (const PicturePoint& e : expected) {
        history_push(h, 100, 0);
        PicturePoint s = history_smoothed(h);
        EXPECT_EQ(s.x, e.x);
        EXPECT_EQ(s.y, e.y);
    }
}

TEST(PointerHistory, SmoothingSumsInThirtyTwoBits) {
    PointerHistory h;
    history_fill(h, 30000, -30000);
    PicturePoint s = history_smoothed(h);
    EXPECT_EQ(s.x, 30000);   // 15 x 30000 does not fit in 16 bits
    EXPECT_EQ(s.y, -29999);  // (-450000 + 7) div 15 truncates toward zero
}

struct DecodedReportCase {
    const char* what;
    std::array<int, kTabletReportBytes> bytes;
    // Counted apart from the array, which has a fixed size and cannot show that a report was cut
    // short.
    int received;
    bool valid;
    uint16_t buttons;
    int16_t raw_x, raw_y;
};

TEST(TabletReport, DecodesWholeReportsAndRejectsTheRest) {
    const DecodedReportCase cases[] = {
        // X = 13 x 128 + 56 = 1720, 1720 >> 2 - 30 = 400; Y = 8 x 128 + 67 = 1091,
        // 1091 x 220 div 1000 - 40 = 200.
        {"left button", {0x81, 56, 13, 67, 8}, 5, true, 1, 400, 200},
        {"both buttons, extra status bits", {0xFF, 56, 13, 67, 8}, 5, true, 3, 400, 200},
        {"origin gives negative accumulators", {0x80, 0, 0, 0, 0}, 5, true, 0, -30, -40},
        // 16383 x 220 overflows 16 bits; the product is taken in 32.
        {"Y scaled in 32 bits", {0x80, 0, 0, 127, 127}, 5, true, 0, -30, 3564},
        // 255 x 128 + 200 wraps to -32696 as a 16-bit word; the shift keeps the sign.
        {"X shifted arithmetically", {0x80, 200, 255, 0, 0}, 5, true, 0, -8204, -40},
        {"no bit 7", {0x01, 56, 13, 67, 8}, 5, false, 0, 0, 0},
        {"short report", {0x81, 56, 13, 67, 0}, 4, false, 0, 0, 0},
        {"nothing came", {0, 0, 0, 0, 0}, 0, false, 0, 0, 0},
    };
    for (const DecodedReportCase& c : cases) {
        TabletReport r = decode_tablet_report(c.bytes, c.received);
        EXPECT_EQ(r.valid, c.valid) << c.what;
        // The zeros in the rejected rows are fillers: a decoder may leave anything in the other
        // fields when valid is false.
        if (!c.valid) continue;
        EXPECT_EQ(r.buttons, c.buttons) << c.what;
        EXPECT_EQ(r.raw_x, c.raw_x) << c.what;
        EXPECT_EQ(r.raw_y, c.raw_y) << c.what;
    }
}

}  // namespace
}  // namespace kx
