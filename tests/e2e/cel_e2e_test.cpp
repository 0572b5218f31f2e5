// Cels, the swap screen and the mask in the whole program, run by kinetra-script on a fresh
// program folder as a user would: lines drawn with the starting tool (DRAW, colour 250, the
// one-pixel brush) on the cleared picture, then the CEL, SWAP and mask commands through their
// keys and menus, and each shot checked pixel by pixel against the picture expected.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/script_run.h"

namespace kx {
namespace {

using test::under_resting_cursor;

constexpr uint8_t kLine = 250;   // the default current colour
constexpr uint8_t kBlank = 0;    // the cleared picture, which is the key colour
constexpr uint8_t kOther = 101;  // the colour the rainbow strip gives at (150, 182)

// Menu items: the title is clicked, then the item.
std::string menu(int title_x, int item_x, int item) {
    return "click " + std::to_string(title_x) + " 3\nwait 2\nclick " + std::to_string(item_x) +
           " " + std::to_string(12 + 8 * item) + "\nwait 2\n";
}
std::string cel_item(int item) {
    return menu(174, 150, item);
}
std::string swap_item(int item) {
    return menu(259, 240, item);
}
const std::string kMaskMenu = menu(300, 260, 0);
enum CelItem { kClip, kGet, kMove, kPaste, kBelow, kStretch, kTurn };
enum SwapItem { kClipSwap, kSwap, kPasteSwap, kViewSwap, kReleaseSwap };

std::string shot(const std::string& path) {
    return "move 5 100\nwait 2\nshot " + path + "\n";
}

std::string line(int x0, int y0, int x1, int y1) {
    return "drag " + std::to_string(x0) + " " + std::to_string(y0) + " " + std::to_string(x1) +
           " " + std::to_string(y1) + "\n";
}

// The cel every test starts from: ten pixels across at row 100 and five at row 103, so a
// mirror shows, clipped with tab into a 10 by 4 cel at (100, 100).
const std::string kTwoLines = line(100, 100, 109, 100) + line(100, 103, 104, 103);
bool on_two_lines(int x, int y) {
    return (y == 100 && x >= 100 && x <= 109) || (y == 103 && x >= 100 && x <= 104);
}
// Pixel (cx, cy) of that cel is of the line colour.
bool cel_on(int cx, int cy) {
    return cy == 0 || (cy == 3 && cx <= 4);
}

using Expect = std::function<uint8_t(int x, int y, uint8_t before)>;

// Compares a shot with the one before, pixel for pixel, as expect says it must have changed.
void expect_picture(const IndexedImage& before, const IndexedImage& after, const Expect& expect,
                    int rows = 200) {
    int wrong = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (under_resting_cursor(x, y)) continue;
            const uint8_t was = before.pixels[size_t(y * 320 + x)];
            const uint8_t want = expect(x, y, was);
            const uint8_t got = after.pixels[size_t(y * 320 + x)];
            if (got != want && ++wrong <= 8) {
                ADD_FAILURE() << "(" << x << ", " << y << ") is " << int(got) << ", not "
                              << int(want);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

class CelE2E : public testing::Test {
  protected:
    std::string home = test::make_temp_dir();
    std::string work = test::make_temp_dir();
    std::string file(const std::string& name) { return work + "/" + name + ".png"; }
    test::Outcome run(const std::string& script) {
        test::Outcome outcome = test::run_script(home, std::string(test::kDismissNotice) + script);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        return outcome;
    }
};

TEST_F(CelE2E, ClippedCelPastedMovedAndBelow) {
    // The blocker under the below paste: a line of another colour across row 163.
    run(kTwoLines + "click 150 182\n" + line(140, 163, 149, 163) +
        "click 160 171\nclick 157 170\n" + shot(file("before")) + "key Tab\nwait 30\n" +
        shot(file("clipped")) +
        // PASTE with ` : the box is clicked, then the cel follows the pointer by (50, 50).
        "key `\nwait 2\nclick 105 101\nmove 155 151\nwait 2\nclick 155 151\n" +
        shot(file("pasted")) +
        // MOVE with m: the cel is only placed, at (140, 160) now.
        "key m\nwait 2\nclick 155 151\nmove 145 161\nwait 2\nclick 145 161\n" +
        shot(file("moved")) + cel_item(kBelow) + "click 145 161\nmove 145 161\nwait 2\n" +
        "click 145 161\n" + shot(file("below")));
    const IndexedImage before = test::read_shot(file("before"));
    expect_picture(before, test::read_shot(file("clipped")),
                   [](int, int, uint8_t was) { return was; });
    const IndexedImage pasted = test::read_shot(file("pasted"));
    expect_picture(before, pasted, [](int x, int y, uint8_t was) {
        return on_two_lines(x - 50, y - 50) ? kLine : was;
    });
    const IndexedImage moved = test::read_shot(file("moved"));
    expect_picture(pasted, moved, [](int, int, uint8_t was) { return was; });
    // BELOW at (140, 160): the cel's row 3 lands on row 163, where the blocker keeps its
    // pixels; its row 0 lands on the blank row 160.
    expect_picture(moved, test::read_shot(file("below")), [](int x, int y, uint8_t was) {
        if (!on_two_lines(x - 40, y - 60)) return was;
        return was == kBlank ? kLine : was;
    });
    EXPECT_EQ(before.pixels[163 * 320 + 141], kOther) << "the blocker is there to be kept";
}

// With T on, a PASTE opens the time panel; "to all" and "render" paste the cel on each of four
// frames at its share of the way, which for linear easing over four frames is 0, 1/3, 2/3 and
// all of the move (shares of 5461 and 10923 of 16384, each position truncated).
TEST_F(CelE2E, PasteOverFramesGlidesFromTheStartToTheEnd) {
    const std::string four_frames =
        "click 160 192\nclick 300 144\nkey Esc\ntype 4\nkey Enter\n"
        "key space\n";
    std::string shots;
    for (int k = 0; k < 4; ++k) shots += shot(file("frame" + std::to_string(k))) + "key Right\n";
    run(four_frames + kTwoLines + "key Tab\nwait 30\nclick 310 183\nmove 200 100\nkey `\nwait 2\n" +
        "click 105 101\nmove 165 131\nwait 2\nclick 165 131\nwait 2\n" +
        "click 280 186\nclick 40 166\nwait 100\nkey Up\n" + shots);
    const int dx[4] = {0, 19, 40, 60}, dy[4] = {0, 9, 20, 30};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        const IndexedImage frame = test::read_shot(file("frame" + std::to_string(k)));
        int wrong = 0;
        for (int y = 8; y < 165; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (under_resting_cursor(x, y)) continue;
                const bool drawn =
                    (k == 0 && on_two_lines(x, y)) || on_two_lines(x - dx[k], y - dy[k]);
                wrong += frame.pixels[size_t(y * 320 + x)] != (drawn ? kLine : kBlank);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// STRETCH by each handle zone around the box (100..109, 100..103) of centre (105, 102): a press
// in the zone, the pointer moved to a target, a left click to keep and a right click to finish.
struct ZoneCase {
    int zone;
    int press_x, press_y, to_x, to_y;
    int x0, y0, w, h;         // where the stretched cel lands
    bool mirror_x, mirror_y;  // mirrored in place
};
const ZoneCase kZones[] = {
    {0, 95, 95, 115, 95, 95, 98, 20, 8, false, false},     // proportional
    {1, 104, 95, 104, 101, 100, 100, 10, 4, false, true},  // height -2 mirrors in place
    {2, 115, 95, 115, 106, 95, 98, 20, 8, false, false},
    {3, 95, 101, 101, 101, 100, 100, 10, 4, true, false},    // width -8 mirrors in place
    {4, 104, 101, 124, 131, 120, 130, 10, 4, false, false},  // the centre moves
    {5, 115, 101, 115, 90, 95, 100, 20, 4, false, false},
    {6, 95, 110, 101, 101, 100, 100, 10, 4, true, true},
    {7, 104, 110, 140, 106, 100, 98, 10, 8, false, false},
    {8, 115, 110, 115, 130, 95, 98, 20, 8, false, false},
};

TEST_F(CelE2E, StretchByEachHandleZone) {
    for (const ZoneCase& z : kZones) {
        SCOPED_TRACE("zone " + std::to_string(z.zone));
        home = test::make_temp_dir();
        const std::string name = "zone" + std::to_string(z.zone);
        run(kTwoLines + "key Tab\nwait 30\n" + shot(file(name + "a")) + cel_item(kStretch) +
            "click " + std::to_string(z.press_x) + " " + std::to_string(z.press_y) + "\nmove " +
            std::to_string(z.to_x) + " " + std::to_string(z.to_y) + "\nwait 2\nclick " +
            std::to_string(z.to_x) + " " + std::to_string(z.to_y) + "\nwait 2\nclick " +
            std::to_string(z.to_x) + " " + std::to_string(z.to_y) + " right\n" +
            shot(file(name + "b")));
        expect_picture(test::read_shot(file(name + "a")), test::read_shot(file(name + "b")),
                       [&z](int x, int y, uint8_t was) {
                           if (x < z.x0 || x >= z.x0 + z.w || y < z.y0 || y >= z.y0 + z.h) {
                               return was;
                           }
                           int cx = (x - z.x0) * 10 / z.w, cy = (y - z.y0) * 4 / z.h;
                           if (z.mirror_x) cx = 9 - cx;
                           if (z.mirror_y) cy = 3 - cy;
                           return cel_on(cx, cy) ? kLine : was;
                       });
    }
}

// The quarter turn of a 10 by 4 cel at (0, 0): centre (5, 2), corners (7, -3), (4, -3), (4, 6),
// (7, 6); the pasted area is columns 4..7 of rows 0..6. The menus are off while the lines are
// drawn at the top and for the shots.
TEST_F(CelE2E, TurnAQuarterOfATenByFourCelAtTheCorner) {
    run("click 200 100 right\n" + line(0, 0, 9, 0) + line(0, 3, 4, 3) + "key Tab\nwait 30\n" +
        shot(file("before")) + "click 200 100 right\n" + cel_item(kTurn) +
        // From the right of the centre to below it: a quarter turn clockwise.
        "click 45 2\nmove 45 20\nmove 30 30\nmove 5 40\nwait 2\nclick 5 40\nwait 2\n"
        "click 5 40 right\nwait 2\nclick 200 100 right\n" +
        shot(file("turned")));
    expect_picture(test::read_shot(file("before")), test::read_shot(file("turned")),
                   [](int x, int y, uint8_t was) {
                       if (x < 4 || x > 7 || y > 6) return was;
                       // Screen column 7 is the cel's row 0, column 4 its row 3; screen row y is
                       // cel column y + 3.
                       return cel_on(y + 3, 7 - x) ? kLine : was;
                   });
}

TEST_F(CelE2E, SwapScreenClippedSwappedViewedAndPasted) {
    run(kTwoLines + shot(file("lines")) + swap_item(kClipSwap) + "key x\nwait 2\n" +
        shot(file("cleared")) + swap_item(kSwap) + shot(file("swapped")) + swap_item(kViewSwap) +
        shot(file("viewing")) + "click 200 100\nwait 2\n" + shot(file("viewed")) +
        swap_item(kPasteSwap) + shot(file("pasted")));
    const IndexedImage lines = test::read_shot(file("lines"));
    const auto blank = [](int x, int y, uint8_t was) { return on_two_lines(x, y) ? kBlank : was; };
    const auto same = [](int, int, uint8_t was) { return was; };
    expect_picture(lines, test::read_shot(file("cleared")), blank);
    expect_picture(lines, test::read_shot(file("swapped")), same);
    // The view shows the swap screen (the cleared picture) alone, without the menus.
    const IndexedImage viewing = test::read_shot(file("viewing"));
    for (int i = 0; i < 64000; ++i) {
        if (!under_resting_cursor(i % 320, i / 320)) {
            ASSERT_EQ(viewing.pixels[size_t(i)], kBlank) << i;
        }
    }
    expect_picture(lines, test::read_shot(file("viewed")), same);
    expect_picture(lines, test::read_shot(file("pasted")), blank);
}

// A mask clipped from the two lines and inverted, then used: a line of another colour across
// them paints only over the lines.
TEST_F(CelE2E, MaskMadeAndUsed) {
    run(kTwoLines + shot(file("lines")) + kMaskMenu + "key 3\nwait 30\nclick 200 100\nwait 2\n" +
        "key 4\nwait 30\nclick 200 100\nwait 2\nkey 1\nwait 2\nkey 0\nwait 2\n" +
        shot(file("masked")) + "click 150 182\n" + line(102, 98, 102, 106) +
        line(90, 103, 115, 103) + shot(file("painted")));
    const IndexedImage lines = test::read_shot(file("lines"));
    // The picture is as it was; the control panel's "M" button below it now shows Use on.
    const IndexedImage masked = test::read_shot(file("masked"));
    expect_picture(
        lines, masked, [](int, int, uint8_t was) { return was; }, 165);
    int button_changed = 0;
    for (int y = 189; y <= 197; ++y) {
        for (int x = 293; x <= 303; ++x) {
            button_changed +=
                masked.pixels[size_t(y * 320 + x)] != lines.pixels[size_t(y * 320 + x)];
        }
    }
    EXPECT_GT(button_changed, 0);
    const IndexedImage painted = test::read_shot(file("painted"));
    for (int y = 8; y < 165; ++y) {
        for (int x = 16; x < 320; ++x) {
            const uint8_t want = on_two_lines(x, y) && ((x == 102 && y >= 98 && y <= 106) ||
                                                        (y == 103 && x >= 90 && x <= 115))
                                     ? kOther
                                     : lines.pixels[size_t(y * 320 + x)];
            ASSERT_EQ(painted.pixels[size_t(y * 320 + x)], want) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace kx
