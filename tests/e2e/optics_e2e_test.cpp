// Optics as a user runs it through kinetra-script: the PRESETS menu, USE through the time
// panel, the picture's frames checked in shots; and the move kept between two visits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "script_run.h"

namespace kx {
namespace {

using test::at;
using test::kDrawn;
using test::read_shot;

struct OpticsSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    std::string script = std::string(test::kDismissNotice);

    void add(const std::string& steps) { script += steps; }
    // PRESETS item i, counted from 0.
    void preset(int item) {
        add("click 10 3\nwait 1\nclick 20 " + std::to_string(13 + 8 * item) + "\nwait 1\n");
    }
    // USE, then "render" on the time panel, with "to all" first when asked.
    void use(bool to_all) {
        add("click 70 145\nwait 1\n");
        if (to_all) add("click 280 186\n");
        add("click 30 167\nwait 60\n");
    }
    void shot(const std::string& name) {
        add("move 300 60\nwait 2\nshot " + dir + "/" + name + ".png\n");
    }
    IndexedImage picture(const std::string& name) const {
        return read_shot(dir + "/" + name + ".png");
    }
    void run() {
        const test::Outcome outcome = test::run_script(home, script);
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(test::count_of(outcome.err, "Not a good OPTICS file"), 0) << outcome.err;
    }
};

// The picture filled with the current colour, pulled back at full strength: it covers exactly
// the box from (80, 50) to (240, 150), and the rest is colour 0.
TEST(OpticsE2E, PullBackPutsThePicturesCornersOnTheHalfSizeBox) {
    OpticsSession s;
    s.add("click 102 192\nclick 160 100\nwait 2\n");  // FILL over the empty picture
    s.add("key o\nwait 2\n");
    s.preset(1);
    s.use(false);
    s.add("click 160 60 right\nwait 2\n");
    s.shot("pulled");
    ASSERT_NO_FATAL_FAILURE(s.run());
    const IndexedImage p = s.picture("pulled");
    struct Corner {
        int x, y, dx, dy;  // the corner and the way out of the box
    };
    for (const Corner c : {Corner{80, 50, -1, -1}, Corner{80, 150, -1, 1}, Corner{240, 150, 1, 1},
                           Corner{240, 50, 1, -1}}) {
        EXPECT_EQ(at(p, c.x, c.y), kDrawn) << c.x << ", " << c.y;
        EXPECT_EQ(at(p, c.x + c.dx, c.y), 0) << c.x << ", " << c.y;
        EXPECT_EQ(at(p, c.x, c.y + c.dy), 0) << c.x << ", " << c.y;
    }
    EXPECT_EQ(at(p, 160, 100), kDrawn);
    EXPECT_EQ(at(p, 20, 100), 0);
}

// SPIN with COMPLETE over four frames: a line from the centre to (220, 100) turns by 0, 341,
// 682 and 1024 of 1024, its far end at the place those turns give.
TEST(OpticsE2E, SpinOverFourFramesTurnsByThirds) {
    OpticsSession s;
    s.add("click 160 192\nclick 300 144\nkey Esc\ntype 4\nkey Enter\nkey space\n");
    for (int k = 0; k < 4; ++k) s.add("drag 160 100 220 100\nkey Right\n");
    s.add("key o\nwait 2\n");
    s.preset(2);
    s.use(true);
    s.add("click 160 60 right\nwait 2\n");
    for (int k = 0; k < 4; ++k) {
        s.shot("frame" + std::to_string(k));
        s.add("key Right\n");
    }
    ASSERT_NO_FATAL_FAILURE(s.run());
    struct End {
        int x, y;
    };
    // (60, 0) turned: x' = 60 cos a, y' = -60 sin a, truncated as the fixed-point turn does.
    const End ends[] = {{220, 100}, {130, 49}, {130, 151}, {220, 100}};
    for (int k = 0; k < 4; ++k) {
        const IndexedImage p = s.picture("frame" + std::to_string(k));
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                near = near || at(p, ends[k].x + dx, ends[k].y + dy) == kDrawn;
        EXPECT_TRUE(near) << "frame " << k;
        EXPECT_EQ(at(p, 160, 100), kDrawn) << "frame " << k;
        // Only the first and last frames keep the line along the row to the right.
        EXPECT_EQ(at(p, 200, 100) == kDrawn, k == 0 || k == 3) << "frame " << k;
    }
}

// PULL BACK saved as an optics file through PRESETS "FILES...", CLEAR ALL, the file loaded
// again and used: the picture is pulled back as if the preset had been chosen.
TEST(OpticsE2E, AMoveSavedThroughTheFileMenusLoadsBack) {
    OpticsSession s;
    s.add("click 102 192\nclick 160 100\nwait 2\n");
    s.add("key o\nwait 2\n");
    s.preset(1);
    const auto files = [&](int button_y) {
        s.preset(7);
        s.add("click 24 " + std::to_string(button_y) + "\nwait 2\nkey Enter\nwait 2\n");
        s.add("click 295 156\nwait 2\n");  // EXIT
    };
    files(180);  // SAVE, the name offered
    s.preset(0);
    files(168);  // LOAD, the same name
    s.use(false);
    s.add("click 160 60 right\nwait 2\n");
    s.shot("loaded");
    ASSERT_NO_FATAL_FAILURE(s.run());
    const std::vector<uint8_t> file = test::read_host_bytes(s.home + "/untitled.OPT");
    ASSERT_EQ(file.size(), 4u + 50u);
    EXPECT_EQ(file[0] | file[1] << 8, 0x1A3F);
    EXPECT_EQ(file[4 + 48] | file[4 + 49] << 8, 500);  // the move's z
    const IndexedImage p = s.picture("loaded");
    EXPECT_EQ(at(p, 80, 50), kDrawn);
    EXPECT_EQ(at(p, 79, 50), 0);
    EXPECT_EQ(at(p, 240, 150), kDrawn);
    EXPECT_EQ(at(p, 240, 151), 0);
}

}  // namespace
}  // namespace kx
