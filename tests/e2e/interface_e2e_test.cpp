// The interface as a user meets it, run by kinetra-script: the menu bar and the control panel
// at start-up, the menus opened by pointing and by their letters, disabled items, the quit
// question, message boxes, the control panel's slots and its move with HOME. Every case checks
// the shots' pixels against the geometry the program promises, or the boxes it showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "program/command_line.h"
#include "script_run.h"

namespace kx {
namespace {

using test::at;
using test::count_of;
using test::kDismissNotice;
using test::menu_colors_of;
using test::Outcome;
using test::read_shot;
using test::run_script;

// The cursor's crosses reach 5 pixels from the pointer along its row and column.
bool near_cursor(int x, int y, int px, int py) {
    return (x == px && y >= py - 5 && y <= py + 5) || (y == py && x >= px - 5 && x <= px + 5);
}

// How many pixels of a rectangle (w by h at x, y) have the colour.
int count_in(const IndexedImage& shot, int x, int y, int w, int h, uint8_t colour) {
    int n = 0;
    for (int row = y; row < y + h; ++row) {
        for (int col = x; col < x + w; ++col) n += at(shot, col, row) == colour;
    }
    return n;
}

// A session in a fresh folder whose notice has been put away; `steps` runs after that and
// leaves its shots in `dir`.
struct InterfaceSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    Outcome run;

    std::string shot(const std::string& name) const { return "shot " + dir + "/" + name + ".png\n"; }
    IndexedImage image(const std::string& name) const {
        return read_shot(dir + "/" + name + ".png");
    }
    void play(const std::string& steps) { run = run_script(home, kDismissNotice + steps); }
};

TEST(InterfaceE2E, StartUpShowsTheMenuBarAndTheControlPanel) {
    InterfaceSession s;
    s.play("move 160 100\nwait 2\n" + s.shot("start"));
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    IndexedImage shot = s.image("start");
    std::array<uint8_t, 5> mc = menu_colors_of(shot);
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(at(shot, x, 7), mc[1]) << "the bar's bottom line, column " << x;
        ASSERT_EQ(at(shot, x, 165), mc[1]) << "the control panel's top edge, column " << x;
        ASSERT_EQ(at(shot, x, 199), mc[1]) << "the control panel's bottom edge, column " << x;
    }
    EXPECT_GT(count_in(shot, 0, 0, 50, 7, mc[0]), 20) << "KINETRA is written in the bar";
    EXPECT_EQ(at(shot, 319, 3), mc[2]) << "the bar's face";
    EXPECT_EQ(at(shot, 4, 169), mc[1]) << "HOME is filled with colour 1 but for its corners";
    EXPECT_EQ(at(shot, 3, 168), mc[2]) << "HOME's corner pixel is left out";
    EXPECT_EQ(at(shot, 160, 100), 0) << "the picture in the middle is the new flic's black";
}

// Each title drops its box down 8 rows below it when the pointer rests on it: x relative to
// the title, width and height as the menu tree gives them.
TEST(InterfaceE2E, EachMenuOpensByPointingWithItsBoxAtItsPlace) {
    struct Case {
        const char* title;
        int title_x, box_x, w, h;
    };
    const Case cases[] = {
        {"KINETRA", 0, 0, 89, 91},   {"FLIC", 66, -7, 77, 59},   {"PIC", 114, -13, 71, 51},
        {"SWAP", 240, -19, 77, 43},  {"CEL", 156, -19, 71, 91},  {"TRACE", 192, -25, 107, 83},
        {"EXTRA", 282, -39, 77, 51},
    };
    InterfaceSession s;
    std::string steps;
    for (const Case& c : cases) {
        steps += "move " + std::to_string(c.title_x + 4) + " 3\nwait 2\n" + s.shot(c.title);
    }
    s.play(steps + "move 160 100\n");
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    for (const Case& c : cases) {
        IndexedImage shot = s.image(c.title);
        std::array<uint8_t, 5> mc = menu_colors_of(shot);
        const int x0 = c.title_x + c.box_x, y0 = 7, x1 = x0 + c.w - 1, y1 = y0 + c.h - 1;
        for (int x = x0; x <= x1; ++x) {
            if (near_cursor(x, y0, c.title_x + 4, 3)) continue;
            ASSERT_EQ(at(shot, x, y0), mc[1]) << c.title << " top edge at " << x;
            ASSERT_EQ(at(shot, x, y1), mc[1]) << c.title << " bottom edge at " << x;
        }
        for (int y = y0; y <= y1; ++y) {
            ASSERT_EQ(at(shot, x0, y), mc[1]) << c.title << " left edge at " << y;
            ASSERT_EQ(at(shot, x1, y), mc[1]) << c.title << " right edge at " << y;
        }
        EXPECT_EQ(at(shot, x1 - 1, y1 - 1), mc[2]) << c.title << " face inside the frame";
        EXPECT_EQ(at(shot, x1 + 1 < 320 ? x1 + 1 : x0 - 1, y1 + 2), 0)
            << c.title << ": the picture beside and below the box is untouched";
    }
}

TEST(InterfaceE2E, AnItemUnderThePointerIsOutlinedAndTheNextTitleTakesOver) {
    InterfaceSession s;
    // BROWSE FLICS is item 2 of KINETRA, row 17 of the box at (0, 7): (1, 24), 87 by 9.
    s.play("move 4 3\nwait 2\nmove 20 28\nwait 2\n" + s.shot("item") + "move 70 3\nwait 2\n" +
           s.shot("flic") + "move 160 100\n");
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    IndexedImage item = s.image("item");
    std::array<uint8_t, 5> mc = menu_colors_of(item);
    for (int x = 1; x < 88; ++x) {
        if (near_cursor(x, 24, 20, 28)) continue;
        ASSERT_EQ(at(item, x, 24), mc[4]) << "highlight top at " << x;
        ASSERT_EQ(at(item, x, 32), mc[4]) << "highlight bottom at " << x;
    }
    IndexedImage flic = s.image("flic");
    EXPECT_EQ(at(flic, 59, 7), mc[1]) << "FLIC's box is open";
    EXPECT_EQ(at(flic, 0, 50), 0) << "KINETRA's box is gone";
    EXPECT_EQ(at(flic, 88, 97), 0);
}

// With no cel, MOVE (row 17 of CEL's box at x 137) is drawn in the disabled colour, and a click
// on it, or on a separator of KINETRA, closes the menu without running anything.
TEST(InterfaceE2E, DisabledItemsAndSeparatorsRunNothing) {
    InterfaceSession s;
    s.play("move 160 3\nwait 2\n" + s.shot("cel") + "click 150 28\nwait 2\n" +
           "move 4 3\nwait 2\nclick 20 19\nwait 2\nmove 160 100\nwait 2\n" + s.shot("after"));
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    IndexedImage cel = s.image("cel");
    std::array<uint8_t, 5> mc = menu_colors_of(cel);
    // CLIP, row 1, is enabled: its text is colour 0; MOVE's text is colour 1 only.
    EXPECT_GT(count_in(cel, 140, 9, 60, 7, mc[0]), 20);
    EXPECT_EQ(count_in(cel, 140, 25, 60, 7, mc[0]), 0);
    EXPECT_GT(count_in(cel, 140, 25, 60, 7, mc[1]), 20);
    IndexedImage after = s.image("after");
    EXPECT_EQ(count_in(after, 0, 8, 320, 150, mc[2]), 0) << "no box is left on the picture";
}

// Menu letters: "F" opens FLIC and the next letter chooses an item; a letter that is no item's
// closes the menu and is used up.
TEST(InterfaceE2E, MenuLettersChooseItems) {
    struct Case {
        const char* keys;
        std::string box;  // the box the item's command showed, or "" for none
        const char* answer;  // the key that puts the box away
    };
    const Case cases[] = {
        {"key K\nkey A\n", "    Vexmoor Kinetra /     version " + version_text().substr(8),
         "key Enter\n"},
        {"key F\nkey N\n", "New Flic - abandon current flic?", "key n\n"},
        {"key f\nkey z\n", "", ""},
    };
    for (const Case& c : cases) {
        InterfaceSession s;
        // A box the command shows is put away with a key.
        s.play("move 160 100\nwait 2\n" + s.shot("before") + c.keys + "wait 2\n" +
               s.shot("after") + c.answer);
        ASSERT_EQ(s.run.code, 0) << c.keys << s.run.err;
        if (!c.box.empty()) {
            EXPECT_EQ(count_of(s.run.err, c.box), 1) << c.keys << s.run.err;
        } else {
            EXPECT_EQ(s.image("after").pixels, s.image("before").pixels)
                << "the z was not passed on: zoom stays off";
        }
    }
}

// With the menus off (space), "f" still drops FLIC's box over the bare picture and the second
// "f" opens the FILES panel; when it closes the menus are still off.
TEST(InterfaceE2E, WithTheMenusOffTheLettersStillOpenTheMenus) {
    InterfaceSession s;
    s.play("move 160 100\nwait 2\nkey Space\nwait 2\n" + s.shot("off") + "key f\nwait 2\n" +
           s.shot("box") + "key f\nwait 3\n" + s.shot("files") + "key e\nwait 3\n" +
           s.shot("after"));
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    IndexedImage off = s.image("off"), box = s.image("box"), files = s.image("files");
    std::array<uint8_t, 5> mc = menu_colors_of(box);
    EXPECT_EQ(count_in(off, 0, 0, 320, 8, mc[1]), 0) << "no bar";
    EXPECT_EQ(count_in(off, 0, 165, 320, 35, mc[1]), 0) << "no control panel";
    // FLIC's box at (59, 7), 77 by 59, and nothing else over the picture.
    EXPECT_EQ(count_in(box, 59, 7, 77, 1, mc[1]), 77) << "the box's top edge";
    EXPECT_EQ(count_in(box, 59, 65, 77, 1, mc[1]), 77) << "the box's bottom edge";
    EXPECT_GT(count_in(box, 60, 8, 75, 57, mc[2]), 2000) << "the box's face";
    EXPECT_EQ(count_in(box, 140, 0, 180, 8, mc[1]), 0) << "no bar beside the box";
    EXPECT_EQ(count_in(box, 0, 165, 320, 35, mc[1]), 0) << "no control panel";
    // The FILES panel spans the width from row 150.
    EXPECT_EQ(count_in(files, 0, 150, 320, 1, mc[1]), 320) << "the FILES panel";
    EXPECT_EQ(s.image("after").pixels, off.pixels) << "the menus stay off";
}

// DRAW TOOLS (KINETRA, row 49) shows each of the 22 tools' options inside the options box
// (116, 159) to (315, 195): its frame whole, the panel's face below it and the panel's frame on
// row 199; a tool without options, chosen after SPLINE's three sliders, shows an empty box.
TEST(InterfaceE2E, EveryToolsOptionsFitTheDrawToolsPanel) {
    constexpr int kTools = 22;
    constexpr int kNoOptions[] = {2, 3, 4, 5, 6, 7, 8, 9, 16, 20};
    InterfaceSession s;
    std::string steps = "move 4 3\nwait 2\nmove 20 60\nwait 2\nclick 20 60\nwait 3\n";
    // Ten names a page: tools 0 to 9, a page down for 10 to 19, another for the last two (the
    // list then shows 12 to 21).
    auto pick = [&](int tool, int top) {
        steps += "click 30 " + std::to_string(118 + 8 * (tool - top)) + "\nmove 60 40\nwait 2\n" +
                 s.shot("tool" + std::to_string(tool));
    };
    for (int tool = 0; tool < 10; ++tool) pick(tool, 0);
    steps += "click 108 180\nwait 2\n";
    for (int tool = 10; tool < 20; ++tool) pick(tool, 10);
    steps += "click 30 " + std::to_string(118 + 8 * 6) + "\nmove 60 40\nwait 2\n" +
             s.shot("spiral_after_spline");
    steps += "click 108 192\nwait 2\n";
    for (int tool = 20; tool < kTools; ++tool) pick(tool, 12);
    s.play(steps + "key Space\nwait 2\n");
    ASSERT_EQ(s.run.code, 0) << s.run.err;

    auto expect_fitted = [](const IndexedImage& shot, const std::string& what, bool empty) {
        std::array<uint8_t, 5> mc = menu_colors_of(shot);
        EXPECT_EQ(count_in(shot, 116, 159, 200, 1, mc[1]), 200) << what << ": the box's top";
        EXPECT_EQ(count_in(shot, 116, 195, 200, 1, mc[1]), 200) << what << ": the box's bottom";
        EXPECT_EQ(count_in(shot, 116, 159, 1, 37, mc[1]), 37) << what << ": the box's left side";
        EXPECT_EQ(count_in(shot, 315, 159, 1, 37, mc[1]), 37) << what << ": the box's right side";
        EXPECT_EQ(count_in(shot, 1, 196, 318, 3, mc[2]), 318 * 3) << what << ": below the box";
        EXPECT_EQ(count_in(shot, 0, 199, 320, 1, mc[1]), 320) << what << ": the panel's frame";
        if (empty) {
            EXPECT_EQ(count_in(shot, 117, 160, 198, 35, mc[2]), 198 * 35) << what << ": empty";
        } else {
            EXPECT_GT(count_in(shot, 117, 160, 198, 35, mc[1]), 20) << what << ": options shown";
        }
    };
    for (int tool = 0; tool < kTools; ++tool) {
        const bool empty = std::find(std::begin(kNoOptions), std::end(kNoOptions), tool) !=
                           std::end(kNoOptions);
        expect_fitted(s.image("tool" + std::to_string(tool)), "tool " + std::to_string(tool),
                      empty);
    }
    expect_fitted(s.image("spiral_after_spline"), "SPIRAL after SPLINE", true);
}

// A slider's value reads: inside its track (x + 11 to x + w - 11) the knob colour's bounding
// box has a ring of knob colour round the digits drawn in the face colour.
void expect_slider_reads(const IndexedImage& shot, int x, int y, int w, int h, const char* what) {
    std::array<uint8_t, 5> mc = menu_colors_of(shot);
    int x0 = 320, y0 = 200, x1 = -1, y1 = -1;
    for (int row = y + 1; row < y + h; ++row) {
        for (int col = x + 11; col < x + w - 10; ++col) {
            if (at(shot, col, row) != mc[0]) continue;
            x0 = std::min(x0, col);
            x1 = std::max(x1, col);
            y0 = std::min(y0, row);
            y1 = std::max(y1, row);
        }
    }
    ASSERT_LE(x0, x1) << what << ": no knob";
    EXPECT_EQ(count_in(shot, x0, y0, x1 - x0 + 1, 1, mc[0]), x1 - x0 + 1) << what << ": top";
    EXPECT_EQ(count_in(shot, x0, y1, x1 - x0 + 1, 1, mc[0]), x1 - x0 + 1) << what << ": bottom";
    EXPECT_EQ(count_in(shot, x0, y0, 1, y1 - y0 + 1, mc[0]), y1 - y0 + 1) << what << ": left";
    EXPECT_EQ(count_in(shot, x1, y0, 1, y1 - y0 + 1, mc[0]), y1 - y0 + 1) << what << ": right";
    EXPECT_GT(count_in(shot, x0, y0, x1 - x0 + 1, y1 - y0 + 1, mc[2]), 4) << what << ": digits";
}

// The sliders of the FRAMES panel (8 high) and of the palette screen (10 high) show their
// values on the knob with a pixel of knob colour round the digits.
TEST(InterfaceE2E, SliderValuesCanBeRead) {
    InterfaceSession s;
    s.play("move 160 100\nwait 2\nclick 160 192 right\nwait 3\nmove 160 60\nwait 2\n" +
           s.shot("frames") + "key Space\nwait 3\nkey @\nwait 3\nmove 160 60\nwait 2\n" +
           s.shot("palette") + "key q\nwait 3\n");
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    const IndexedImage frames = s.image("frames"), palette = s.image("palette");
    expect_slider_reads(frames, 76, 140, 180, 8, "the frame slider");
    expect_slider_reads(frames, 70, 175, 150, 8, "PLAY SPEED");
    expect_slider_reads(palette, 53, 129, 85, 10, "red");
    expect_slider_reads(palette, 141, 129, 85, 10, "green");
    expect_slider_reads(palette, 229, 129, 85, 10, "blue");
}

// A right click on the fifth tool slot (TEXT, at 83, 178) opens DRAW TOOLS on TEXT, as the menu
// entry does once TEXT is current, not on the current tool DRAW.
TEST(InterfaceE2E, ASlotsRightClickShowsTheSlotsTool) {
    InterfaceSession s;
    const std::string open_from_menu =
        "move 4 3\nwait 2\nmove 20 60\nwait 2\nclick 20 60\nwait 3\n";
    const std::string away = "move 160 50\nwait 2\n";
    s.play(open_from_menu + away + s.shot("current") + "key Space\nwait 3\n" +
           "click 100 182 right\nwait 3\n" + away + s.shot("slot") + "key Space\nwait 3\n" +
           "click 100 182\nwait 2\n" + open_from_menu + away + s.shot("text") +
           "key Space\nwait 3\n");
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    const IndexedImage current = s.image("current"), slot = s.image("slot"), text = s.image("text");
    auto panel = [](const IndexedImage& shot) {
        return std::vector<uint8_t>(shot.pixels.begin() + 100 * 320, shot.pixels.end());
    };
    EXPECT_EQ(panel(slot), panel(text)) << "the slot's tool, TEXT";
    EXPECT_NE(panel(slot), panel(current)) << "not the current tool, DRAW";
}

// "P" then "V" shows the picture alone, without the menus, until a key.
TEST(InterfaceE2E, PicViewShowsThePictureWithoutTheMenus) {
    for (const char* keys : {"key P\nkey V\n", "key p\nkey v\n"}) {
        InterfaceSession s;
        s.play(std::string("move 160 100\n") + keys + "wait 2\n" + s.shot("view") + "key x\n" +
               "wait 2\n" + s.shot("back"));
        ASSERT_EQ(s.run.code, 0) << s.run.err;
        IndexedImage view = s.image("view");
        IndexedImage back = s.image("back");
        std::array<uint8_t, 5> mc = menu_colors_of(back);
        EXPECT_EQ(count_in(view, 0, 0, 320, 8, mc[1]), 0) << keys << ": no bar";
        EXPECT_EQ(count_in(view, 0, 165, 320, 35, mc[1]), 0) << keys << ": no control panel";
        EXPECT_EQ(count_in(back, 0, 7, 320, 1, mc[1]), 320) << keys << ": the menus are back";
    }
}

TEST(InterfaceE2E, TheQuitQuestionWarnsOfUnsavedChanges) {
    InterfaceSession clean;
    clean.play("move 160 100\nkey q\nwait 2\n" + clean.shot("question") + "key y\n");
    ASSERT_EQ(clean.run.code, 0) << clean.run.err;
    EXPECT_EQ(count_of(clean.run.err, "Exit Vexmoor Kinetra?\n"), 1) << clean.run.err;
    IndexedImage question = clean.image("question");
    std::array<uint8_t, 5> mc = menu_colors_of(question);
    // A one-line box centred on the pointer: 21 characters, 142 by 50 pixels.
    EXPECT_EQ(at(question, 160 - 71, 100 - 25), mc[1]) << "the box's top-left corner";
    EXPECT_EQ(at(question, 160 + 71, 100 + 25), mc[1]) << "the box's bottom-right corner";

    InterfaceSession edited;
    edited.play("drag 100 100 200 120\nmove 160 100\nkey q\nkey n\nwait 2\n" +
                edited.shot("stayed") + "key q\nkey y\n");
    ASSERT_EQ(edited.run.code, 0) << edited.run.err;
    EXPECT_EQ(count_of(edited.run.err, "Exit Vexmoor Kinetra? / (You have unsaved changes.)"), 2)
        << edited.run.err;
    EXPECT_EQ(at(edited.image("stayed"), 150, 110), 250) << "after no, the picture is intact";
}

// The information box opened with the pointer at (5, 195) lies wholly on the display, and the
// picture is exactly as it was once it is put away.
TEST(InterfaceE2E, AMessageBoxAtTheCornerLeavesThePictureAsItWas) {
    InterfaceSession s;
    s.play("move 5 195\nkey space\nwait 2\n" + s.shot("before") + "key ?\nwait 2\n" +
           s.shot("box") + "key Enter\nwait 2\n" + s.shot("after"));
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    IndexedImage box = s.image("box");
    std::array<uint8_t, 5> mc = menu_colors_of(box);
    EXPECT_EQ(at(box, 0, 199), mc[1]) << "the outline's bottom-left corner sits on the edges";
    EXPECT_EQ(count_of(s.run.err, "Vexmoor Kinetra Info:"), 1) << s.run.err;
    EXPECT_EQ(s.image("after").pixels, s.image("before").pixels);
}

// The BOX slot (second column, first row) makes the next two clicks draw a filled box.
TEST(InterfaceE2E, ToolSlotsChangeWhatTheNextStrokePaints) {
    InterfaceSession s;
    s.play("click 100 171\nclick 100 50\nclick 140 80\nmove 160 140\nwait 2\n" + s.shot("box"));
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    IndexedImage box = s.image("box");
    EXPECT_EQ(count_in(box, 100, 50, 41, 31, 250), 41 * 31) << "filled with the current colour";
    EXPECT_EQ(at(box, 99, 50), 0);
    EXPECT_EQ(at(box, 141, 80), 0);
}

// The POLY slot (first column, second row): clicks place corners and a right click fills them.
TEST(InterfaceE2E, ThePolySlotPlacesAPolygon) {
    InterfaceSession s;
    s.play("click 60 181\nclick 150 60\nclick 190 60\nclick 190 100\nclick 190 100 right\n"
           "move 20 20\nwait 2\n" + s.shot("poly"));
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    IndexedImage poly = s.image("poly");
    EXPECT_EQ(at(poly, 185, 70), 250) << "filled with the current colour";
    EXPECT_EQ(at(poly, 155, 90), 0) << "outside the triangle";
}

// HOME drags the control panel; its place comes back on the next start.
TEST(InterfaceE2E, TheControlPanelMovesWithHomeAndStaysThere) {
    InterfaceSession s;
    s.play("click 10 171\nmove 10 121\nwait 2\nclick 10 121\nmove 160 60\nwait 2\n" +
           s.shot("moved") + "key q\nkey y\n");
    ASSERT_EQ(s.run.code, 0) << s.run.err;
    IndexedImage moved = s.image("moved");
    std::array<uint8_t, 5> mc = menu_colors_of(moved);
    EXPECT_EQ(count_in(moved, 0, 115, 320, 1, mc[1]), 320) << "the panel's top edge at 115";
    EXPECT_EQ(count_in(moved, 0, 165, 320, 1, mc[1]), 0);

    Outcome again = run_script(s.home, "move 160 60\nwait 2\nshot " + s.dir + "/again.png\n");
    ASSERT_EQ(again.code, 0) << again.err;
    IndexedImage shot = read_shot(s.dir + "/again.png");
    EXPECT_EQ(count_in(shot, 0, 115, 320, 1, mc[1]), 320) << "the next start keeps it there";
}

}  // namespace
}  // namespace kx
