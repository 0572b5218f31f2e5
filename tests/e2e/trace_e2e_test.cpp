// Tracing an animation as a user does, run by kinetra-script on a 5-frame flic: a line drawn on
// a frame, then BLUE FRAME, NEXT BLUE, INSERT TWEEN and REPEAT CHANGES from the TRACE menu's
// keys, every result checked in the shots of the frames; and the frame numbers of the special
// effects on every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_run.h"

namespace kx {
namespace {

using test::kDrawn;
using test::kEmpty;
using test::kGuide1;
using test::read_shot;

constexpr uint8_t kGuide2 = 192;  // the third swatch

struct TraceSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    // A fresh start, a flic of five frames through the FRAMES panel, frame 0 current.
    std::string script = std::string(test::kDismissNotice) +
                         "click 160 192\nclick 300 144\nkey Esc\ntype 5\nkey Enter\nkey space\n";

    void add(const std::string& steps) { script += steps; }
    void line(int row) {
        add("drag 20 " + std::to_string(row) + " 100 " + std::to_string(row) + "\n");
    }
    void trace(char item) { add(std::string("key t\nkey ") + item + "\n"); }
    void shot(const std::string& name) {
        add("move 200 100\nwait 2\nshot " + dir + "/" + name + ".png\n");
    }
    // The colour a shot shows halfway along a line drawn at `row`.
    uint8_t on_line(const std::string& name, int row) const {
        return read_shot(dir + "/" + name + ".png").pixels[size_t(row * 320 + 60)];
    }
    void run() {
        test::Outcome outcome = test::run_script(home, script);
        ASSERT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(test::count_of(outcome.err, "Abort multiple-frame rendering"), 0) << outcome.err;
    }
};

TEST(TraceE2E, BlueFrameTurnsTheDrawingIntoGuidesAndKeepsIt) {
    TraceSession s;
    s.line(40);
    s.trace('b');
    s.shot("blue");
    s.add("key Right\nkey Left\n");
    s.shot("back");
    ASSERT_NO_FATAL_FAILURE(s.run());
    EXPECT_EQ(s.on_line("blue", 40), kGuide1);
    EXPECT_EQ(s.on_line("blue", 50), kEmpty);
    EXPECT_EQ(s.on_line("back", 40), kGuide1);
}

// With T on, BLUE FRAME opens the time panel; "to all" and "render" turn every frame blue.
TEST(TraceE2E, BlueFrameThroughTimeSelectReachesEveryFrame) {
    TraceSession s;
    for (int k = 0; k < 3; ++k) {
        s.line(30 + 10 * k);
        s.add("key Right\n");
    }
    s.add("key Up\nclick 310 183\nmove 200 100\n");
    s.trace('b');
    s.add("click 280 186\nclick 40 166\nwait 100\n");  // input during the render would stop it
    for (int k = 0; k < 5; ++k) {
        s.shot("frame" + std::to_string(k));
        s.add("key Right\n");
    }
    ASSERT_NO_FATAL_FAILURE(s.run());
    for (int k = 0; k < 5; ++k) {
        const std::string name = "frame" + std::to_string(k);
        for (int row : {30, 40, 50}) {
            const bool drawn = k < 3 && row == 30 + 10 * k;
            EXPECT_EQ(s.on_line(name, row), drawn ? kGuide1 : kEmpty) << name << " row " << row;
        }
    }
}

TEST(TraceE2E, NextBlueShowsTheLastDrawingAsGuidesOnlyOnTheNextFrame) {
    TraceSession s;
    s.line(40);
    s.trace('n');
    s.shot("next1");
    s.trace('n');  // nothing drawn on frame 1: no guides on frame 2
    s.shot("next2");
    s.add("key Up\n");
    s.shot("frame0");
    s.add("key Right\n");
    s.shot("frame1");
    ASSERT_NO_FATAL_FAILURE(s.run());
    EXPECT_EQ(s.on_line("next1", 40), kGuide1);
    EXPECT_EQ(s.on_line("next2", 40), kEmpty);
    EXPECT_EQ(s.on_line("frame0", 40), kDrawn);
    EXPECT_EQ(s.on_line("frame1", 40), kEmpty) << "the guides were not stored on frame 1";
}

TEST(TraceE2E, InsertTweenAddsAFrameShowingBothNeighbours) {
    TraceSession s;
    s.line(40);
    s.add("key Right\n");
    s.line(60);
    s.add("key Up\n");
    s.trace('i');
    s.shot("tween");
    s.add("key Right\n");
    s.shot("after");
    s.add("key Left\n");
    s.shot("stored");
    // Six frames now: five steps on from the tween come back to frame 0.
    s.add("key Right\nkey Right\nkey Right\nkey Right\nkey Right\n");
    s.shot("around");
    ASSERT_NO_FATAL_FAILURE(s.run());
    EXPECT_EQ(s.on_line("tween", 40), kGuide1);
    EXPECT_EQ(s.on_line("tween", 60), kGuide2);
    EXPECT_EQ(s.on_line("after", 40), kEmpty);
    EXPECT_EQ(s.on_line("after", 60), kDrawn);
    EXPECT_EQ(s.on_line("stored", 40), kGuide1);
    EXPECT_EQ(s.on_line("stored", 60), kGuide2);
    EXPECT_EQ(s.on_line("around", 40), kDrawn);
    EXPECT_EQ(s.on_line("around", 60), kEmpty);
}

TEST(TraceE2E, RepeatChangesPutsFrame3sNewLineOnFrame4) {
    TraceSession s;
    s.line(30);  // on frame 0 only
    s.add("key Right\nkey Right\nkey Right\n");
    s.line(70);
    s.trace('r');
    s.shot("frame4");
    s.add("key Left\n");
    s.shot("frame3");
    s.add("key Left\n");
    s.shot("frame2");
    ASSERT_NO_FATAL_FAILURE(s.run());
    EXPECT_EQ(s.on_line("frame4", 70), kDrawn);
    EXPECT_EQ(s.on_line("frame4", 30), kEmpty);
    EXPECT_EQ(s.on_line("frame3", 70), kDrawn);
    EXPECT_EQ(s.on_line("frame2", 70), kEmpty);
}

TEST(TraceE2E, BlueNumbersNumberEveryFrameFromOne) {
    TraceSession s;
    s.add("key f\nkey e\nkey 9\nwait 100\nkey space\n");  // the numbers sit under the menu bar
    for (int k = 0; k < 5; ++k) {
        s.shot("numbered" + std::to_string(k));
        s.add("key Right\n");
    }
    ASSERT_NO_FATAL_FAILURE(s.run());
    std::vector<std::vector<uint8_t>> cells;
    for (int k = 0; k < 5; ++k) {
        const std::vector<uint8_t> pixels =
            read_shot(s.dir + "/numbered" + std::to_string(k) + ".png").pixels;
        std::vector<uint8_t> cell;
        int lit = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 296; x < 320; ++x) {
                const uint8_t p = pixels[size_t(y * 320 + x)];
                cell.push_back(p);
                if (p == kGuide1) {
                    ++lit;
                } else {
                    EXPECT_EQ(p, kEmpty) << "frame " << k << " at " << x << ", " << y;
                }
            }
        }
        EXPECT_GT(lit, 0) << "frame " << k;
        for (const std::vector<uint8_t>& earlier : cells) EXPECT_NE(cell, earlier) << k;
        cells.push_back(cell);
    }
}

}  // namespace
}  // namespace kx
