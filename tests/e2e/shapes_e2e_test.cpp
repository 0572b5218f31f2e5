// The polygon tools and tweening as a user meets them, run by kinetra-script: tools chosen in
// the DRAW TOOLS panel, their options set there, shapes placed with clicks on the picture; the
// shots' pixels and the polygon the program kept in "KXTEMP.PLY" are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/program_state.h"
#include "paint/polygon.h"
#include "paint/tools.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "raster/trig.h"
#include "script_run.h"

namespace kx {
namespace {

using test::at;
using test::kDrawn;
using Ring = std::vector<std::pair<int, int>>;

std::string str(int n) {
    return std::to_string(n);
}

struct ShapesSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    std::string script = test::kDismissNotice;
    int tool = 12;  // POLY, the second slot's tool in a new configuration

    void add(const std::string& steps) { script += steps; }
    // The pointer rests on the control panel so the cursor covers none of the picture.
    void shot(const std::string& name) {
        add("move 300 190\nwait 2\nshot " + dir + "/" + name + ".png\n");
    }
    IndexedImage image(const std::string& name) const {
        return test::read_shot(dir + "/" + name + ".png");
    }
    test::Outcome run() { return test::run_script(home, script); }

    // Opens DRAW TOOLS from the second tool slot and picks the tool, which goes into the slot,
    // leaving the panel open on its options. The list opens centred on the slot's tool, so a
    // tool out of view is reached by picking the last one in view and opening the panel again.
    void choose_tool(int wanted) {
        for (;;) {
            add("click 60 181 right\nwait 2\n");
            const int top = std::clamp(tool - 5, 0, kToolCount - 10);
            const int pick = std::clamp(wanted, top, top + 9);
            add("click 30 " + str(119 + 8 * (pick - top)) + "\nwait 2\n");
            tool = pick;
            if (pick == wanted) return;
            close_panel();
        }
    }
    void close_panel() { add("click 296 106\nwait 2\n"); }

    // The polygon kept as the last one drawn.
    Ring kept() const {
        test::ensure_arena();
        set_program_home(home);
        scratch_files_fill(2);
        Poly poly;
        Ring ring;
        if (!poly_load(scratch_file(ScratchFile::poly), &poly)) return ring;
        const PolyPoint* p = poly.points;
        for (int i = 0; i < poly.count; ++i, p = p->next) ring.push_back({p->x, p->y});
        poly_free(poly);
        return ring;
    }
};

TEST(ShapesE2E, RegularTriangleHasItsCornersAtAngles0_341_683) {
    ShapesSession s;
    s.choose_tool(13);  // RPOLY
    // The POINTS: slider's left arrow, three steps from 6 down to 3.
    s.add("click 173 166\nclick 173 166\nclick 173 166\n");
    s.close_panel();
    s.add("click 160 60\nmove 160 80\nmove 160 100\nclick 160 100\n");
    s.shot("rpoly");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    Ring expected;
    for (int angle : {683, 341, 0})
        expected.push_back(
            {160 + table_cos(angle) * 40 / 16384, 60 + table_sin(angle) * 40 / 16384});
    EXPECT_EQ(s.kept(), expected);
    const IndexedImage shot = s.image("rpoly");
    for (auto [x, y] : expected) EXPECT_EQ(at(shot, x, y), kDrawn) << x << "," << y;
    EXPECT_EQ(at(shot, 170, 60), kDrawn) << "filled";
    EXPECT_EQ(at(shot, 205, 60), 0);
}

TEST(ShapesE2E, SpiralDraggedThroughOneAndAHalfTurnsDraws65Points) {
    ShapesSession s;
    s.choose_tool(16);  // SPIRAL
    s.close_panel();
    const int cx = 160, cy = 80, r = 40;
    s.add("click " + str(cx) + " " + str(cy) + "\nclick " + str(cx + r) + " " + str(cy) + "\n");
    // Clockwise on the screen (right, down, left, up...) in steps of an eighth of a turn.
    for (int i = 1; i <= 24; ++i) {
        const double a = (256 - 64 * i) * 2 * M_PI / 1024;
        s.add("move " + str(cx + int(std::lround(r * std::sin(a)))) + " " +
              str(cy + int(std::lround(r * std::cos(a)))) + "\n");
    }
    s.add("click " + str(cx - r) + " " + str(cy) + "\n");
    s.shot("spiral");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    const Ring ring = s.kept();
    ASSERT_EQ(ring.size(), 65u);
    EXPECT_EQ(ring.front(), std::make_pair(cx - r, cy));
    EXPECT_EQ(ring.back(), std::make_pair(cx, cy));
    const IndexedImage shot = s.image("spiral");
    for (auto [x, y] : ring) EXPECT_EQ(at(shot, x, y), kDrawn) << x << "," << y;
}

TEST(ShapesE2E, OpenOutlinedSplineThroughTwoPointsIsTheirSegment) {
    ShapesSession s;
    s.choose_tool(17);                        // SPLINE
    s.add("click 215 165\nclick 258 165\n");  // CLOSED and FILLED off
    s.close_panel();
    s.add("click 40 50\nclick 200 50\nclick 200 50 right\n");
    s.shot("spline");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(s.kept(), (Ring{{40, 50}, {200, 50}}));
    const IndexedImage shot = s.image("spline");
    for (int x = 40; x <= 200; ++x) EXPECT_EQ(at(shot, x, 50), kDrawn) << x;
    for (int x = 30; x <= 210; ++x) {
        EXPECT_EQ(at(shot, x, 49), 0) << x;
        EXPECT_EQ(at(shot, x, 51), 0) << x;
    }
    EXPECT_EQ(at(shot, 39, 50), 0);
    EXPECT_EQ(at(shot, 201, 50), 0);
}

// The picture area the menus leave free.
std::vector<uint8_t> picture_rows(const IndexedImage& shot) {
    return std::vector<uint8_t>(shot.pixels.begin() + 10 * 320, shot.pixels.begin() + 160 * 320);
}

TEST(ShapesE2E, FiveFrameTweenEndsExactlyOnTheEndShape) {
    ShapesSession s;
    s.add("click 160 192\nclick 300 144\nkey Esc\ntype 5\nkey Enter\nkey space\n");  // 5 frames
    s.add("click 60 181\n");  // the POLY slot
    s.add("click 40 40\nclick 80 40\nclick 60 80\nclick 60 80 right\n");
    s.add("click 60 181 right\nwait 2\nclick 136 175\nwait 2\n");  // TWEEN
    s.add("key 1\nwait 2\nclick 10 100 right\nwait 2\n");          // start: as drawn
    // The end: the corner at (80, 40) dragged to (280, 120).
    s.add(
        "key 3\nwait 2\nclick 82 41\nmove 200 90\nmove 280 120\nclick 280 120\n"
        "click 280 120 right\nwait 2\n");
    s.add("key 6\nwait 2\nclick 278 187\nclick 41 167\nwait 200\n");  // Do Tween: to all, render
    s.add("key 0\nwait 2\n");
    s.close_panel();
    s.add("key Up\n");
    for (int k = 0; k < 5; ++k) {
        s.shot("frame" + str(k));
        s.add("key Right\n");
    }
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(s.kept(), (Ring{{40, 40}, {80, 40}, {60, 80}})) << "frames do not replace it";

    // The end shape drawn by itself with the polygon tool, for comparison.
    ShapesSession alone;
    alone.add("click 60 181\nclick 40 40\nclick 280 120\nclick 60 80\nclick 60 80 right\n");
    alone.shot("end");
    ASSERT_EQ(alone.run().code, 0);

    const IndexedImage first = s.image("frame0"), last = s.image("frame4");
    EXPECT_EQ(at(first, 78, 42), kDrawn);
    EXPECT_EQ(at(first, 150, 85), 0);
    EXPECT_EQ(at(last, 78, 42), 0);
    EXPECT_EQ(at(last, 150, 85), kDrawn);
    EXPECT_TRUE(picture_rows(last) == picture_rows(alone.image("end")));
    for (int k = 1; k < 4; ++k) {
        const IndexedImage middle = s.image("frame" + str(k));
        EXPECT_FALSE(picture_rows(middle) == picture_rows(last)) << k;
        EXPECT_FALSE(picture_rows(middle) == picture_rows(first)) << k;
    }
}

}  // namespace
}  // namespace kx
