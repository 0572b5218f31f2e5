// The undo history as a user works it, run by kinetra-script: lines drawn and taken back and
// done again with Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, Backspace beside them, edits on two frames,
// PIC CLEAR over all frames through time select, a colour changed on the palette screen, NEXT
// BLUE, a macro that records the keys, and a new flic that ends the history.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "color/screen/palette_grid.h"
#include "script_run.h"

namespace kx {
namespace {

using test::kDrawn;
using test::kEmpty;
using test::kGuide1;
using test::read_shot;

struct UndoSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    std::string script = test::kDismissNotice;

    void add(const std::string& steps) { script += steps; }
    void line(int row) {
        add("drag 20 " + std::to_string(row) + " 100 " + std::to_string(row) + "\n");
    }
    void keys(const std::string& key, int times = 1) {
        for (int i = 0; i < times; ++i) add("key " + key + "\n");
    }
    // A flic of `count` frames through the FRAMES panel, frame 0 current.
    void frames(int count) {
        add("click 160 192\nclick 300 144\nkey Esc\ntype " + std::to_string(count) +
            "\nkey Enter\nkey space\n");
    }
    // The pointer rests away from the lines for every shot, so the cursor never covers them.
    void shot(const std::string& name) {
        add("move 200 100\nwait 2\nshot " + dir + "/" + name + ".png\n");
    }
    IndexedImage image(const std::string& name) const {
        return read_shot(dir + "/" + name + ".png");
    }
    // The rows between the menus where a line of the current colour shows at column 50.
    std::vector<int> rows(const std::string& name) const {
        const IndexedImage shot = image(name);
        std::vector<int> found;
        for (int y = 8; y < 165; ++y) {
            if (shot.pixels[size_t(y * 320 + 50)] == kDrawn) found.push_back(y);
        }
        return found;
    }
    uint8_t on_line(const std::string& name, int row) const {
        return image(name).pixels[size_t(row * 320 + 60)];
    }
    test::Outcome run() const { return test::run_script(home, script); }
};

using Rows = std::vector<int>;

TEST(UndoHistoryE2E, LinesAreTakenBackAndDoneAgainWithTheKeys) {
    UndoSession s;
    for (int row : {20, 30, 40}) s.line(row);
    s.shot("three");
    s.keys("Ctrl+Z", 3);
    s.shot("none");
    s.keys("Ctrl+Y", 2);
    s.shot("two");
    s.line(50);  // ends the step still to be done again
    s.keys("Ctrl+Shift+Z");
    s.shot("new");
    s.keys("Ctrl+Z");
    s.shot("back");
    s.keys("Ctrl+Shift+Z");
    s.shot("redone");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(s.rows("three"), (Rows{20, 30, 40}));
    EXPECT_EQ(s.rows("none"), Rows{});
    EXPECT_EQ(s.rows("two"), (Rows{20, 30}));
    EXPECT_EQ(s.rows("new"), (Rows{20, 30, 50}));
    EXPECT_EQ(s.rows("back"), (Rows{20, 30}));
    EXPECT_EQ(s.rows("redone"), (Rows{20, 30, 50}));
}

TEST(UndoHistoryE2E, BackspaceKeepsItsExchangeAndEachExchangeIsAStep) {
    UndoSession s;
    s.line(20);
    s.line(30);
    s.keys("Backspace");
    s.shot("exchanged");
    s.keys("Backspace");
    s.shot("exchanged_back");
    const std::vector<std::string> steps{"step1", "step2", "step3", "step4"};
    for (const std::string& name : steps) {
        s.keys("Ctrl+Z");
        s.shot(name);
    }
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(s.rows("exchanged"), Rows{20});
    EXPECT_EQ(s.rows("exchanged_back"), (Rows{20, 30}));
    const std::vector<Rows> expected{{20}, {20, 30}, {20}, {}};
    for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(s.rows(steps[i]), expected[i]) << i;
}

TEST(UndoHistoryE2E, EditsOnTwoFramesAreTakenBackOnTheirFrames) {
    UndoSession s;
    s.frames(2);
    s.line(20);
    s.keys("Right");
    s.line(30);
    s.keys("Ctrl+Z");
    s.shot("frame1_back");
    s.keys("Ctrl+Z");
    s.shot("frame0_back");
    s.keys("Ctrl+Y");
    s.shot("frame0_again");
    s.keys("Ctrl+Y");
    s.shot("frame1_again");
    s.keys("Left");
    s.shot("frame0");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(s.rows("frame1_back"), Rows{});
    EXPECT_EQ(s.rows("frame0_back"), Rows{});
    EXPECT_EQ(s.rows("frame0_again"), Rows{20}) << "the step went to frame 0";
    EXPECT_EQ(s.rows("frame1_again"), Rows{30}) << "and the next one to frame 1";
    EXPECT_EQ(s.rows("frame0"), Rows{20});
}

// With T on, PIC CLEAR opens the time panel; "render" clears every frame of the range chosen
// (all frames, or a segment whose end mark is brought down to frame 2), and one Ctrl+Z brings
// every frame back.
TEST(UndoHistoryE2E, AClearThroughTimeSelectIsTakenBackWhole) {
    struct Case {
        const char* name;
        const char* range;  // clicks in the time panel
        int cleared;        // frames from 0 the render clears
    };
    const Case cases[] = {
        {"all frames", "click 280 186\n", 4},
        {"a segment", "click 212 153\nclick 212 153\nclick 280 176\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UndoSession s;
        s.frames(4);
        for (int k = 0; k < 4; ++k) {
            s.line(20 + 10 * k);
            s.keys("Right");
        }
        s.add(std::string("click 310 183\nmove 200 100\nkey x\n") + c.range +
              "click 40 166\nwait 100\n");
        // Each stage's key, then a shot of every frame.
        const std::pair<std::string, std::string> stages[] = {
            {"cleared", ""}, {"back", "Ctrl+Z"}, {"again", "Ctrl+Y"}};
        for (const auto& [stage, key] : stages) {
            if (!key.empty()) s.keys(key);
            for (int k = 0; k < 4; ++k) {
                s.shot(stage + std::to_string(k));
                s.keys("Right");
            }
        }
        const test::Outcome run = s.run();
        ASSERT_EQ(run.code, 0) << run.err;
        for (int k = 0; k < 4; ++k) {
            const Rows line{20 + 10 * k};
            const Rows after = k < c.cleared ? Rows{} : line;
            EXPECT_EQ(s.rows("cleared" + std::to_string(k)), after) << "frame " << k;
            EXPECT_EQ(s.rows("back" + std::to_string(k)), line) << "frame " << k;
            EXPECT_EQ(s.rows("again" + std::to_string(k)), after) << "frame " << k;
        }
    }
}

TEST(UndoHistoryE2E, AColourChangedOnThePaletteScreenIsTakenBack) {
    UndoSession s;
    const CellRect cell = grid_cell(5);
    // Colour 5's red slider dragged to its right end, then the palette screen left.
    s.add("move 160 60\nkey @\nclick " + std::to_string(cell.x + 4) + " " +
          std::to_string(143 + cell.y + 1) + "\ndrag 90 134 137 134\nkey q\n");
    s.shot("changed");
    s.keys("Ctrl+Z");
    s.shot("back");
    s.keys("Ctrl+Y");
    s.shot("again");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    auto red_of_5 = [&](const std::string& name) { return s.image(name).palette[15]; };
    EXPECT_EQ(red_of_5("changed"), 63);
    EXPECT_NE(red_of_5("back"), 63);
    EXPECT_EQ(red_of_5("again"), 63);
}

// NEXT BLUE writes the frame left back and shows its drawing as guides on the next frame; one
// step takes both back.
TEST(UndoHistoryE2E, NextBlueIsTakenBackWhole) {
    UndoSession s;
    s.frames(5);
    s.line(40);
    s.add("key t\nkey n\n");
    s.shot("guides");
    s.keys("Ctrl+Z");
    s.shot("back");
    s.keys("Right");
    s.shot("next_back");
    s.keys("Left");
    s.keys("Ctrl+Y");
    s.shot("again");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(s.on_line("guides", 40), kGuide1);
    EXPECT_EQ(s.on_line("back", 40), kDrawn) << "frame 0 with its line";
    EXPECT_EQ(s.on_line("next_back", 40), kEmpty) << "frame 1 without guides";
    EXPECT_EQ(s.on_line("again", 40), kGuide1);
}

TEST(UndoHistoryE2E, AMacroRecordsAndPlaysTheKeys) {
    UndoSession s;
    // "e" drops EXTRA down, "r" chooses "Record...": 1 starts, 2 ends, 3 plays the recording.
    auto macro = [&](char item) { s.add(std::string("key e\nkey r\nkey ") + item + "\nwait 3\n"); };
    macro('1');
    s.line(20);
    s.line(30);
    s.keys("Ctrl+Z");
    s.line(40);
    s.keys("Ctrl+Z");
    s.keys("Ctrl+Y");
    macro('2');
    s.shot("recorded");
    s.keys("x");
    s.shot("cleared");
    macro('3');
    s.add("wait 300\n");
    s.shot("played");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(s.rows("recorded"), (Rows{20, 40}));
    EXPECT_EQ(s.rows("cleared"), Rows{});
    EXPECT_EQ(s.rows("played"), (Rows{20, 40}));
}

TEST(UndoHistoryE2E, ANewFlicEndsTheHistory) {
    UndoSession s;
    s.line(20);
    s.keys("Ctrl+Z");
    s.add("key n\nkey y\n");
    s.keys("Ctrl+Y");
    s.shot("new");
    const test::Outcome run = s.run();
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(s.rows("new"), Rows{}) << "the old flic's line is not done again";
}

}  // namespace
}  // namespace kx
