/*
 * Drives the rubber bands and box pickers with scripted mouse and key input, and checks what they
 * drew, returned and left behind. A typical test sets the starting point with pointer_at, queues
 * moves, waits and an ending, and only then calls the band, which consumes the script. The macro
 * hook copies the display as polls end, so feedback drawn while the band waited can be compared
 * with stepper pixels after the call has returned. The display is then compared with the set-up
 * picture to prove the erasing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "raster/steppers.h"
#include "ui/text/menu_font.h"
#include "ui/view/rubber.h"
#include "ui/view/view_hooks.h"
#include "ui/view/zoom.h"
#include "view_fixture.h"

namespace kx {
namespace {

// Must equal the colour ViewTest::SetUp hands to start_view_world, because with_plotted builds the
// expected pictures with it.
constexpr uint8_t kInk = 200;  // the current colour the fixture sets

// Adds poll recording and picture comparison to the view fixture. Positions are kept as single
// indices, y * 320 + x, so sets of pixels can be compared directly.
class Rubber : public test::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Comes after the base set-up so that the recording starts from an empty list with the
        // picture already in place.
        record_polls();
    }
    // The picture with the pixels a stepper visits painted in the current colour.
    template <typename Stepper>
    test::DisplayPixels with_plotted(Stepper stepper) const {
        test::DisplayPixels expected = picture;
        stepper([&](int x, int y) {
            // Steppers may visit points off the display, and without this test such a point would
            // index outside the 64000 pixels or wrap into a neighbouring row.
            if (x >= 0 && x < 320 && y >= 0 && y < 200) expected[y * 320 + x] = kInk;
        });
        return expected;
    }
    // One matching poll is enough, since the band may stand at its starting point in earlier
    // snapshots. The cursor's block is left out of the comparison by shows().
    static bool some_poll_showed(const test::DisplayPixels& expected) {
        for (const test::Shot& shot : test::poll_snapshots()) {
            if (shot.shows(expected)) return true;
        }
        return false;
    }
    // Pixels that differ from the set-up picture, outside the cursor.
    std::set<int> changed_in(const test::Shot& shot) const {
        std::set<int> changed;
        for (int i = 0; i < 64000; ++i) {
            if (shot.pixels[i] != picture[i] && !shot.under_cursor(i)) changed.insert(i);
        }
        return changed;
    }
    std::set<int> changed_in(const test::DisplayPixels& pixels) const {
        // A cursor corner at (-100, -100) puts the 16 by 16 block wholly off the display, so no
        // pixel is excused as being under the cursor.
        return changed_in(test::Shot{pixels, -100, -100});
    }
    static bool dashed(uint8_t colour) { return colour == menu_color(0) || colour == menu_color(2); }
};

TEST(RubberReadout, BearingAndLengthOfTheLine) {
    struct Case {
        int x0, y0, x1, y1;
        const char* text;
    };
    // Degrees run clockwise from straight up, so a line going right reads 90 and one going left
    // 270. For (0, 0) to (3, 4), which goes down and right, the bearing is 180 - 36.9, shown as
    // 143. Width and height are unsigned, the length of a 10 by 10 line (14.1) is cut to 14, and a
    // line of no length reads 90.
    for (const Case& c : {
             Case{10, 10, 10, 10, " ( 10  10) wid   0 hgt   0 ( 10  10) deg  90 rad   0"},
             Case{10, 50, 10, 20, " ( 10  50) wid   0 hgt  30 ( 10  20) deg   0 rad  30"},
             Case{50, 10, 20, 10, " ( 50  10) wid  30 hgt   0 ( 20  10) deg 270 rad  30"},
             Case{20, 10, 50, 10, " ( 20  10) wid  30 hgt   0 ( 50  10) deg  90 rad  30"},
             Case{10, 20, 10, 50, " ( 10  20) wid   0 hgt  30 ( 10  50) deg 180 rad  30"},
             Case{0, 10, 10, 0, " (  0  10) wid  10 hgt  10 ( 10   0) deg  45 rad  14"},
             Case{10, 0, 0, 10, " ( 10   0) wid  10 hgt  10 (  0  10) deg 225 rad  14"},
             Case{0, 0, 3, 4, " (  0   0) wid   3 hgt   4 (  3   4) deg 143 rad   5"},
         }) {
        EXPECT_EQ(rubber_line_readout(c.x0, c.y0, c.x1, c.y1), c.text);
    }
}

TEST_F(Rubber, LineFollowsThePointerAndIsErasedOnEveryEnding) {
    struct Case {
        const char* ending;
        int result;
    };
    // Only a left press accepts the line and returns 1; a right press and a key both return 0. The
    // corners are expected to be filled in whichever way it ends.
    for (const Case& c : {Case{"left", 1}, Case{"right", 0}, Case{"key", 0}}) {
        SCOPED_TRACE(c.ending);
        pointer_at(10, 10);
        headless::queue_move(40, 25);
        // Separates the move from the ending in the script, so that there is a poll at which the
        // line stands at its new end.
        headless::queue_wait(2);
        if (std::string(c.ending) == "key") {
            headless::queue_key('a');
        } else {
            click(std::string(c.ending) == "left" ? kMouseLeft : kMouseRight);
        }
        // All three endings draw the same line, so snapshots kept from an earlier round could
        // satisfy the check below. This also drops those taken by pointer_at.
        test::poll_snapshots().clear();
        EXPECT_EQ(rubber_line(), c.result);
        EXPECT_TRUE(some_poll_showed(with_plotted([](auto plot) { line_points(10, 10, 40, 25, plot); })));
        EXPECT_EQ(test::display_pixels(), picture);
        EXPECT_EQ(rubber_corners().x0, 10);
        EXPECT_EQ(rubber_corners().y0, 10);
        EXPECT_EQ(rubber_corners().x1, 40);
        EXPECT_EQ(rubber_corners().y1, 25);
        EXPECT_FALSE(input_state().click_wait);
    }
}

TEST_F(Rubber, StatusReadoutIsShownWhileTheLineRunsAndRemovedAfter) {
    settings.set(field::show_coords, 1);
    // Static so that the hook's lambda can reach it without a capture.
    static std::vector<bool> click_waits;
    // Replaces the hook that record_polls installed, so it has to take the snapshot itself as well
    // as note the flag.
    install_macro_hooks({nullptr, nullptr,
                         [](bool click_wait) {
                             click_waits.push_back(click_wait);
                             test::take_snapshot();
                         },
                         nullptr});
    pointer_at(100, 100);
    // pointer_at polls too, outside any band, and the flags from those polls must not be counted.
    click_waits.clear();
    test::poll_snapshots().clear();
    headless::queue_move(120, 100);
    click(kMouseRight);
    EXPECT_EQ(rubber_line(), 0);
    ASSERT_FALSE(test::poll_snapshots().empty());
    EXPECT_EQ(test::poll_snapshots().front().pixels[0], menu_color(2));  // row 0 under the text
    // all_of is true for an empty range. The assertion on the snapshots rules that out, because
    // the hook adds a flag and a snapshot together.
    EXPECT_TRUE(std::all_of(click_waits.begin(), click_waits.end(), [](bool b) { return b; }));
    EXPECT_EQ(test::display_pixels(), picture);
}

TEST_F(Rubber, CirclesByCentreAndByDiameter) {
    pointer_at(100, 100);
    headless::queue_move(110, 100);
    headless::queue_wait(2);
    click(kMouseLeft);
    EXPECT_EQ(rubber_circle_center(), 1);
    // The pointer ends 10 pixels from where it started, and that distance is the radius.
    EXPECT_TRUE(some_poll_showed(with_plotted([](auto plot) { circle_points(100, 100, 10, plot); })));
    EXPECT_EQ(test::display_pixels(), picture);

    pointer_at(100, 100);
    // The offset (21, 7) makes every halving inexact: 221 / 2 gives 110, 207 / 2 gives 103, and
    // the distance, the root of 490 or 22.1, is cut to 22 before it is halved to 11.
    headless::queue_move(121, 107);
    headless::queue_wait(2);
    click(kMouseRight);
    test::poll_snapshots().clear();
    EXPECT_EQ(rubber_circle_diameter(), 0);
    // Centre (110, 103), radius half of the distance 22.
    EXPECT_TRUE(some_poll_showed(with_plotted([](auto plot) { circle_points(110, 103, 11, plot); })));
    EXPECT_EQ(test::display_pixels(), picture);
}

TEST_F(Rubber, BoxDrawsItsOutlineWithThePlotAndErasesIt) {
    pointer_at(30, 40);
    headless::queue_move(60, 50);
    headless::queue_wait(6);
    click(kMouseLeft);
    // plain_plot paints in the current colour, which is what lets with_plotted predict the outline
    // exactly.
    EXPECT_EQ(rubber_box(plain_plot), 1);
    EXPECT_TRUE(some_poll_showed(with_plotted([](auto plot) { draw_box_outline(30, 40, 60, 50, plot); })));
    EXPECT_EQ(test::display_pixels(), picture);
    EXPECT_EQ(rubber_corners().x1, 60);
    EXPECT_EQ(rubber_corners().y1, 50);

    // Dashed: the same pixels in the two dash colours, in runs of four along each edge.
    pointer_at(30, 40);
    headless::queue_move(60, 50);
    headless::queue_wait(6);
    click(kMouseRight);
    test::poll_snapshots().clear();
    EXPECT_EQ(rubber_box(dash_plot), 0);
    EXPECT_EQ(test::display_pixels(), picture);
    std::set<int> outline;
    // Pattern pixels never exceed 127 and the ink is 200, so a plotted pixel always counts as
    // changed and the set holds the whole outline.
    for (int i : changed_in(with_plotted([](auto plot) { draw_box_outline(30, 40, 60, 50, plot); }))) {
        outline.insert(i);
    }
    const test::Shot* dashed_shot = nullptr;
    for (const test::Shot& shot : test::poll_snapshots()) {
        // Half the outline is asked for, not all of it, because the cursor's block hides the part
        // near (60, 50). The last match wins, and the pointer stays valid because nothing polls,
        // and so nothing is added to the list, after this.
        if (changed_in(shot).size() > outline.size() / 2) dashed_shot = &shot;
    }
    ASSERT_NE(dashed_shot, nullptr);
    for (int i : changed_in(*dashed_shot)) EXPECT_TRUE(outline.count(i)) << "pixel " << i;
    int changes_of_colour = 0;
    // Looks along the top edge, which is row 40. The cursor's block begins at row 42 with the
    // pointer at (60, 50), so these pixels can be read without masking.
    for (int x = 31; x <= 60; ++x) {
        uint8_t here = dashed_shot->pixels[40 * 320 + x];
        EXPECT_TRUE(dashed(here));
        if (here != dashed_shot->pixels[40 * 320 + x - 1]) ++changes_of_colour;
    }
    // The edge has 31 pixels and so 30 neighbouring pairs. Runs of four change colour at 7 or 8 of
    // them, depending on where the first run begins; the lower bound leaves one to spare.
    EXPECT_GE(changes_of_colour, 6);
    EXPECT_LE(changes_of_colour, 8);
}

TEST_F(Rubber, PickCornerCrosshairRunsFromTheEdgesAndSkipsTheMenus) {
    std::vector<uint8_t> bar(320 * 8);
    // The bar covers rows 0 to 7. The overlay has to be rebuilt after the menus are set, before
    // the crosshair is drawn.
    set_drawn_menus({bar.data(), 0, 8, nullptr, 0, 0});
    rebuild_overlay();
    pointer_at(50, 60);
    headless::queue_wait(6);
    click(kMouseLeft);
    EXPECT_EQ(pick_corner(), 1);
    EXPECT_EQ(rubber_corners().x0, 50);
    EXPECT_EQ(rubber_corners().y0, 60);
    EXPECT_TRUE(input_state().cursor_on);
    EXPECT_EQ(test::display_pixels(), picture);

    std::set<int> cross;
    for (int x = 0; x < 320; ++x) cross.insert(60 * 320 + x);
    // Starts below the bar, so a crosshair pixel drawn over the menu falls outside the set and
    // fails the test. The cross has 320 + 192 - 1 = 511 pixels, as the two lines share one.
    for (int y = 8; y < 200; ++y) cross.insert(y * 320 + 50);
    bool seen = false;
    for (const test::Shot& shot : test::poll_snapshots()) {
        std::set<int> changed = changed_in(shot);
        // Polls without a crosshair say nothing about its shape. The seen flag keeps the test from
        // passing when no poll showed one.
        if (changed.empty()) continue;
        seen = true;
        for (int i : changed) {
            EXPECT_TRUE(cross.count(i)) << "pixel " << i;
            EXPECT_TRUE(dashed(shot.pixels[i]));
        }
        EXPECT_GT(changed.size(), cross.size() / 3);
    }
    EXPECT_TRUE(seen);
}

TEST_F(Rubber, PickCornerEndsWithNothingOnAKeyOrARightPress) {
    for (bool key : {true, false}) {
        pointer_at(50, 60);
        headless::queue_move(70, 80);
        headless::queue_wait(2);
        if (key) {
            headless::queue_key('x');
        } else {
            click(kMouseRight);
        }
        EXPECT_EQ(pick_corner(), 0);
        EXPECT_EQ(test::display_pixels(), picture);
    }
}

TEST_F(Rubber, GetBoxSortsTheCorners) {
    pointer_at(100, 80);
    click(kMouseLeft);
    // The second corner lies up and to the left of the first, so both axes have to be swapped to
    // give x0 <= x1 and y0 <= y1.
    headless::queue_move(40, 30);
    headless::queue_wait(2);
    click(kMouseLeft);
    EXPECT_EQ(get_box(), 1);
    const RubberCorners& c = rubber_corners();
    EXPECT_EQ(c.x0, 40);
    EXPECT_EQ(c.y0, 30);
    EXPECT_EQ(c.x1, 100);
    EXPECT_EQ(c.y1, 80);
    EXPECT_EQ(test::display_pixels(), picture);
}

TEST_F(Rubber, GetBoxCancelledInEitherStep) {
    pointer_at(100, 80);
    click(kMouseRight);
    EXPECT_EQ(get_box(), 0);
    // The first cancel covers the choice of the first corner. This run accepts that corner and
    // cancels while the box is being stretched; pointer_at first uses up input left over from the
    // earlier call.
    pointer_at(100, 80);
    click(kMouseLeft);
    headless::queue_move(40, 30);
    click(kMouseRight);
    EXPECT_EQ(get_box(), 0);
    EXPECT_EQ(test::display_pixels(), picture);
}

TEST_F(Rubber, DragBoxMovesWithThePointerAndKeepsItsPlaceOnARightPress) {
    for (int ending : {kMouseLeft, kMouseRight}) {
        pointer_at(100, 100);
        headless::queue_move(90, 120);
        headless::queue_wait(2);
        click(ending);
        int x = 20, y = 30;
        test::poll_snapshots().clear();
        // The pointer travels (-10, +20), so the box goes from (20, 30) to (10, 50). A right press
        // leaves x and y as the caller set them.
        EXPECT_EQ(drag_box(&x, &y, 40, 25), ending == kMouseLeft ? 1 : 0);
        EXPECT_EQ(x, ending == kMouseLeft ? 10 : 20);
        EXPECT_EQ(y, ending == kMouseLeft ? 50 : 30);
        EXPECT_EQ(input_state().anchor_x, 100);
        EXPECT_EQ(input_state().anchor_y, 100);
        EXPECT_EQ(test::display_pixels(), picture);
        // The moved box's corners were drawn at some poll: (10, 50) to (49, 74).
        bool moved_box = false;
        for (const test::Shot& shot : test::poll_snapshots()) {
            moved_box |= dashed(shot.pixels[50 * 320 + 10]) && dashed(shot.pixels[74 * 320 + 49]);
        }
        // Holds for the right press as well: the box follows the pointer until the press, and only
        // the result is dropped.
        EXPECT_TRUE(moved_box);
    }
}

TEST_F(Rubber, ShowBoxEndsOnAnyPressOrKey) {
    struct Case {
        int buttons, key, result;
    };
    for (const Case& c : {Case{kMouseLeft, 0, 1}, Case{kMouseRight, 0, 0}, Case{0, 'q', 0}}) {
        pointer_at(0, 0);
        headless::queue_wait(3);
        if (c.key) {
            headless::queue_key(c.key);
        } else {
            click(c.buttons);
        }
        test::poll_snapshots().clear();
        EXPECT_EQ(show_box(80, 50, 240, 150), c.result);
        // The first snapshot already has the box, so it is drawn before the first poll. The second
        // corner is exclusive: (240, 150) puts the last pixel at (239, 149). The pointer at (0, 0)
        // keeps the cursor clear of both probes.
        EXPECT_TRUE(dashed(test::poll_snapshots().front().pixels[50 * 320 + 80]));
        EXPECT_TRUE(dashed(test::poll_snapshots().front().pixels[149 * 320 + 239]));
        EXPECT_EQ(test::display_pixels(), picture);
    }
}

TEST_F(Rubber, BoxZoneIsRowTimesThreePlusColumn) {
    struct Case {
        int px, py, h, zone;
    };
    // Box at (10, 20), 30 wide; h 40 goes down, -40 up.
    for (const Case& c : {Case{5, 10, 40, 0}, Case{10, 20, 40, 4}, Case{39, 59, 40, 4},
                          Case{40, 59, 40, 5}, Case{9, 60, 40, 6}, Case{20, 60, 40, 7},
                          Case{50, 5, 40, 2}, Case{20, 19, -40, 4}, Case{20, -21, -40, 1},
                          Case{20, 20, -40, 7}, Case{5, 0, -40, 3}, Case{5, -30, -40, 0}}) {
        input_state().x = int16_t(c.px);
        input_state().y = int16_t(c.py);
        EXPECT_EQ(box_zone(10, 20, 30, c.h), c.zone) << c.px << "," << c.py << " h " << c.h;
    }
}

TEST_F(Rubber, WithZoomOnFeedbackIsDrawnMagnifiedAndTheBufferIsUntouched) {
    settings.set(field::zoom_times4, 1);
    settings.set(field::zoom_x, 40);
    settings.set(field::zoom_y, 20);
    settings.set(field::zoom_on, 1);
    zoom_startup();
    ASSERT_TRUE(zoom_is_on());
    // Taken before the band starts, as the state the display must return to.
    test::DisplayPixels magnified = test::display_pixels();
    pointer_at(0, 0);  // picture (40, 20)
    headless::queue_move(40, 2);  // picture (50, 20)
    headless::queue_wait(2);
    click(kMouseRight);
    test::poll_snapshots().clear();
    EXPECT_EQ(rubber_line(), 0);
    EXPECT_EQ(rubber_corners().x1, 50);
    bool drawn = false;
    for (const test::Shot& shot : test::poll_snapshots()) {
        bool line = true;
        for (int y = 0; y < 4; ++y) {
            // Picture columns 40 to 50 are 11 pixels, or 44 display columns at four times, and one
            // picture row is four display rows.
            for (int x = 0; x < 44; ++x) line &= shot.pixels[y * 320 + x] == kInk || shot.under_cursor(y * 320 + x);
        }
        // The pixels just below and just right of the block must not be ink, which rules out a
        // line that is too thick or too long.
        drawn |= line && shot.pixels[4 * 320] != kInk && shot.pixels[44] != kInk;
    }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(test::DisplayPixels(render_screen->pixels, render_screen->pixels + 64000), picture);
    EXPECT_EQ(test::display_pixels(), magnified);
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

TEST(Polyline, ClosedOutlinesRunBackToTheFirstPoint) {
    const Point16 points[3] = {{10, 10}, {20, 10}, {20, 30}};
    std::set<std::pair<int, int>> closing;
    // Steps from the last point back to the first, the way the closing edge is drawn.
    line_points(20, 30, 10, 10, [&](int x, int y) { closing.insert({x, y}); });
    for (bool closed : {false, true}) {
        std::set<std::pair<int, int>> seen;
        draw_polyline(points, 3, [&](int x, int y) { seen.insert({x, y}); }, closed);
        bool has_closing_edge = true;
        // Both ends of the closing edge belong to the open outline too, so only the presence of
        // all its pixels tells the two cases apart.
        for (const auto& p : closing) has_closing_edge &= seen.count(p) == 1;
        EXPECT_EQ(has_closing_edge, closed);
        // (15, 20) is the middle of the closing edge and lies on neither of the other two.
        EXPECT_EQ(seen.count({15, 20}), closed ? 1u : 0u);
        if (!closed) {
            EXPECT_EQ(seen.size(), 31u);  // 11 and 21 pixels sharing a corner
        }
    }
}

TEST(MenuFont, DrawsOneRowDownOpaquelyOrOverTheBackground) {
    std::vector<uint8_t> buf(64000, 9);
    // A background of -1 leaves the unset pixels alone, so they keep the 9 the buffer was filled
    // with.
    draw_menu_font(buf.data(), 0, 0, "A", 1, -1);  // 1c 22 3e 22 22 00
    const char* rows[6] = {".###..", "#...#.", "#####.", "#...#.", "#...#.", "......"};
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(buf[(y + 1) * 320 + x], rows[y][x] == '#' ? 1 : 9) << x << "," << y;
        }
    }
    EXPECT_EQ(buf[6], 9);  // the next cell starts 6 pixels on
    draw_menu_font(buf.data(), 6, 0, "-", 1, 2);
    // With a real background colour the unset pixels of the cell are painted as well.
    EXPECT_EQ(buf[1 * 320 + 6], 2);
    EXPECT_EQ(buf[3 * 320 + 6 + 1], 1);  // "-" is 1e in its third row
    // Two cells of 6 columns from 317 would reach column 328, and the one-row offset takes the
    // glyphs to row 201, so both edges are crossed.
    draw_menu_font(buf.data(), 317, 195, "WW", 1, 2);  // clipped at the display edges
}

}  // namespace
}  // namespace kx
