/*
 * Tests message boxes in two ways: the layout as a plain calculation from lines and pointer
 * position, and the boxes themselves on the headless display. A box call blocks until its input
 * answers it, so a test places the pointer, queues the answer and then makes the call. Where a
 * click must hit a button, the test works out the same layout beforehand, which holds only if the
 * lines and pointer position match those of the box shown. Afterwards the tests look at the
 * answer, at the input left in the queue and at whether the covered pixels and colours are back.
 */
#include "ui/dialogs/message_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/memory.h"
#include "base/messages.h"
#include "color/menu_colors.h"
#include "dialog_fixture.h"
#include "raster/screen.h"

namespace kx {
namespace {

using test::DialogTest;

// For one short line the box is 88 wide and 50 high: around (160, 100) it runs from 116 to 204 and
// from 75 to 125. Near a border it keeps its size and is shifted instead, so a pointer at (5, 195)
// gives 0 to 88 and 149 to 199. A second line adds 9 rows, from 50 to 59.
TEST(MessageLayout, BoxSizedByItsLinesCentredOnThePointerAndKeptOnTheDisplay) {
    const std::string path = "C:\\" + std::string(70, 'D') + "\\LAST.FLI";
    struct Case {
        const char* name;
        Lines lines;
        int px, py;
        int x0, y0, x1, y1;
    };
    for (const Case& c : {
             Case{"three characters give the narrowest box", {"abc"}, 160, 100, 116, 75, 204, 125},
             // The outline is drawn on x1 and y1, which stop at the last column and row.
             Case{"bottom left corner", {"abc"}, 5, 195, 0, 149, 88, 199},
             Case{"top right corner", {"abc"}, 319, 0, 231, 0, 319, 50},
             Case{"two lines, the widest counts",
                  {std::string(20, 'w'), "x"},
                  160,
                  100,
                  92,
                  71,
                  228,
                  130},
             Case{"a long path stays within the display",
                  {"can't create:", path},
                  300,
                  100,
                  3,
                  71,
                  319,
                  130},
         }) {
        SCOPED_TRACE(c.name);
        const MessageLayout box = message_layout(c.lines, c.px, c.py);
        EXPECT_EQ(box.x0, c.x0);
        EXPECT_EQ(box.y0, c.y0);
        EXPECT_EQ(box.x1, c.x1);
        EXPECT_EQ(box.y1, c.y1);
    }
}

// The start of the path is dropped, so the file name, the part that tells the user most, stays
// readable. The test path has 82 characters and must stay longer than kBoxLineChars: otherwise the
// subtraction wraps around and substr throws.
TEST(MessageLayout, LongLineKeepsItsEnd) {
    const std::string path = "C:\\" + std::string(70, 'D') + "\\LAST.FLI";
    const MessageLayout box = message_layout({"can't create:", path}, 160, 100);
    ASSERT_EQ(box.lines.size(), 2u);
    EXPECT_EQ(box.lines[0], "can't create:");
    EXPECT_EQ(box.lines[1], path.substr(path.size() - size_t(kBoxLineChars)));
}

// Same pointer and text as the corner case of the layout test, so the edges are expected at
// columns 0 and 88 and rows 149 and 199. Row 160 and column 40 merely cross those edges away from
// the corners.
TEST_F(DialogTest, BoxAtTheBottomLeftCornerLiesOnTheDisplayAndLeavesThePictureAsItWas) {
    pointer_at(5, 195);
    key(test::key_of('x'));
    continue_box({"abc"});
    const test::Shot& shot = first_shot();
    EXPECT_EQ(pixel(shot, 0, 160), menu_color(1));   // left edge on column 0
    EXPECT_EQ(pixel(shot, 40, 149), menu_color(1));  // top edge
    EXPECT_EQ(pixel(shot, 88, 160), menu_color(1));  // right edge
    EXPECT_EQ(pixel(shot, 40, 199), menu_color(1));  // the bottom edge on the last row
    // Column 89 is the first one past the right edge and must still show the picture while the box
    // is up.
    EXPECT_EQ(pixel(shot, 89, 160), picture[160 * 320 + 89]);
    EXPECT_TRUE(picture_back());
}

TEST_F(DialogTest, EveryBoxPutsBackEveryPixelItCovered) {
    struct Case {
        int x, y;
    };
    // The centre and the four corners push the box against each border in turn, where saving and
    // restoring would go wrong first.
    for (const Case& c : {Case{5, 195}, Case{160, 100}, Case{319, 0}, Case{0, 0}, Case{319, 199}}) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.x << ", " << c.y);
        pointer_at(c.x, c.y);
        key(test::key_of(' '));
        continue_box({"Sorry Vexmoor Kinetra can't find:", "WALK.FLI"});
        EXPECT_TRUE(picture_back());
        pointer_at(c.x, c.y);
        key(test::key_of('n'));
        EXPECT_FALSE(yes_no("Really delete file permanently?"));
        EXPECT_TRUE(picture_back());
    }
}

TEST_F(DialogTest, BoxOverTheBarePictureGivesThePictureItsColoursBack) {
    pointer_at(160, 100);
    key(test::key_of('n'));
    yes_no("Abort multiple-frame rendering");
    // Without reserved colours the box would have had no reason to change these palette entries,
    // and the comparison below would prove nothing.
    ASSERT_TRUE(menus_reserve_colors());  // the set-up picture's colours are all black
    // Both pointers skip three bytes, red, green and blue, for each colour before the reserved
    // ones. One side is the palette now on the display, the other the picture's own.
    const uint8_t* shown = headless::palette() + 3 * kFirstReservedColor;
    const uint8_t* own = &render_screen->cmap->rgb[3 * kFirstReservedColor];
    EXPECT_TRUE(std::equal(shown, shown + 3 * kMenuColors, own));
}

TEST_F(DialogTest, ContinueBoxEndsOnAnyKeyOrPress) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing: key and click
        // can be called without the fixture object.
        void (*queue)();
        int left_over;  // changes the box leaves to its caller
    };
    // The z queued behind the answer should survive, which gives 1. After a left press the box
    // also takes the release; after a right press it returns at once, so release and z make 2.
    for (const Case& c : {
             Case{"a key", [] { key(test::kEnter); }, 1},
             Case{"a left press", [] { click(kMouseLeft); }, 1},
             Case{"a right press", [] { click(kMouseRight); }, 2},  // its release too
         }) {
        SCOPED_TRACE(c.name);
        pointer_at(160, 100);
        c.queue();
        headless::queue_key(test::key_of('z'));  // left for the caller
        error_box("File mangled:");
        EXPECT_EQ(headless::pending_changes(), c.left_over);
        EXPECT_TRUE(picture_back());
    }
}

TEST_F(DialogTest, YesNoIsAnsweredOnlyByItsKeysItsButtonsAndARightPress) {
    // Must use the same lines and pointer position as the yes_no_box call below, or the clicks
    // would miss the buttons.
    const MessageLayout box = message_layout({"Overwrite old", "WALK.FLI?"}, 160, 100);
    const int yes_x = box.yes_button.x + box.yes_button.w / 2;
    const int no_x = box.no_button.x + box.no_button.w / 2;
    const int row = box.yes_button.y + 8;
    struct Case {
        const char* name;
        std::vector<int> keys;
        int click_x, click_y, buttons;  // buttons 0: no click
        bool answer;
    };
    // Input that should be ignored is followed by a key that does answer, so the box can end. That
    // key is chosen to show the difference where it matters: Escape is followed by y, and a true
    // answer proves that Escape did not count as no.
    for (const Case& c : {
             Case{"Y", {'Y'}, 0, 0, 0, true},
             Case{"y", {'y'}, 0, 0, 0, true},
             Case{"N", {'N'}, 0, 0, 0, false},
             Case{"n", {'n'}, 0, 0, 0, false},
             Case{"Enter is ignored", {test::kEnter, 'n'}, 0, 0, 0, false},
             Case{"Escape is ignored", {test::kEscape, 'y'}, 0, 0, 0, true},
             Case{"other keys are ignored", {'q', ' ', 'n'}, 0, 0, 0, false},
             Case{"click on yes", {}, yes_x, row, kMouseLeft, true},
             Case{"click on no", {}, no_x, row, kMouseLeft, false},
             Case{"click on yes's edge", {}, box.yes_button.x, box.yes_button.y, kMouseLeft, true},
             Case{"click beside the buttons is ignored",
                  {'y'},
                  box.x0 + 3,
                  box.y0 + 3,
                  kMouseLeft,
                  true},
             Case{"right press on yes", {}, yes_x, row, kMouseRight, false},
         }) {
        SCOPED_TRACE(c.name);
        pointer_at(160, 100);
        if (c.buttons) click_at(c.click_x, c.click_y, c.buttons);
        // Plain characters are turned into key codes here, while full codes pass through as they
        // are. The test works because even the smallest full code used, kEscape at 0x011B or 283,
        // lies above 255.
        for (int k : c.keys) key(k < 256 ? test::key_of(char(k)) : k);
        EXPECT_EQ(yes_no_box({"Overwrite old", "WALK.FLI?"}), c.answer);
        EXPECT_TRUE(picture_back());
    }
}

TEST_F(DialogTest, WhereTheButtonsOfANarrowBoxOverlapNoTakesTheClick) {
    const MessageLayout box = message_layout({"abc"}, 5, 195);
    // The click tells which button wins only if yes reaches as far as the left edge of no, so the
    // test stops here if the layout no longer does that.
    ASSERT_GE(box.yes_button.x + box.yes_button.w, box.no_button.x);
    pointer_at(5, 195);
    click_at(box.no_button.x + 1, box.no_button.y + 8);
    EXPECT_FALSE(yes_no("abc"));
}

TEST_F(DialogTest, CloseRequestAnswersEveryBoxAtOnce) {
    const MessageLayout box = message_layout({"Quit?"}, 160, 100);
    // The pointer rests on the yes button, so a false answer shows that the close request decides
    // and not the place of the pointer.
    pointer_at(box.yes_button.x + 5, box.yes_button.y + 5);
    request_quit();
    EXPECT_FALSE(yes_no("Quit?"));
    // Nothing is queued for this box; the one request made above has to end it as well.
    continue_box({"Sorry Vexmoor Kinetra can't create:", "X.FLI"});
    EXPECT_TRUE(picture_back());
}

// A box opened while another waits (here from the poll's macro hook, as a macro's error would)
// puts back the box under it, and the outer box still answers at its own buttons.
TEST_F(DialogTest, NestedBoxesRestoreEachOther) {
    const MessageLayout outer = message_layout({"Overwrite old", "WALK.FLI?"}, 160, 100);
    // The hook below captures nothing, so it shares these with the test as statics. They keep
    // their values between runs and are therefore set again.
    static bool opened;
    static bool outer_intact;
    opened = false;
    outer_intact = false;
    install_macro_hooks({nullptr, nullptr,
                         [](bool) {
                             // The inner box polls too and so enters this hook again; opened, set
                             // before that box starts, keeps it from opening another. Waiting for
                             // column 120 makes sure the queued move has been read, by which time
                             // the outer box is on the display.
                             if (opened || input_state().screen_x != 120) return;
                             opened = true;
                             const test::DisplayPixels before = test::display_pixels();
                             continue_box({"File truncated!"});
                             outer_intact = test::display_pixels() == before;
                         },
                         nullptr});
    pointer_at(160, 100);
    headless::queue_move(120, 80);  // the inner box opens here, over the outer one
    key(test::key_of(' '));         // and is answered
    // Queued last, so the inner box has already been answered by the space when the click arrives.
    // The outer box stays where it opened, although the pointer has moved since.
    click_at(outer.yes_button.x + 10, outer.yes_button.y + 8);
    EXPECT_TRUE(yes_no_box({"Overwrite old", "WALK.FLI?"}));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(outer_intact);
    EXPECT_TRUE(picture_back());
}

TEST_F(DialogTest, NoBoxIsShownWhenWhatItCoversCannotBeKept) {
    std::vector<void*> taken;
    // Takes blocks of each size until none is left, halving from 524288 bytes down to 16.
    // Afterwards not even 16 bytes can be had, so a box has nowhere to save the pixels under it.
    for (uint32_t size = 1u << 19; size >= 16; size /= 2) {
        while (void* p = mem_alloc(size)) taken.push_back(p);
    }
    pointer_at(160, 100);
    key(test::key_of('y'));
    // A box that cannot be shown answers no, even with a y waiting, so nothing is overwritten
    // without a question having been seen.
    EXPECT_FALSE(yes_no("Overwrite?"));
    continue_box({"Not enough space on scratch drive"});
    EXPECT_EQ(headless::pending_changes(), 1);  // nothing waited for an answer
    EXPECT_TRUE(picture_back());
    for (void* p : taken) mem_free(p);
}

}  // namespace
}  // namespace kx
