/*
 * Checks the pop-up menu of choices by queueing keys, clicks or a close request first and then
 * making the blocking call, which reads that queue until something answers it. The pointer is
 * placed before the rest, because the box opens around it and placing it also empties the kept
 * polls. The first kept poll then shows the box as it stood, and the display after the call shows
 * whether the picture came back. For menus with handlers, a shared variable records which handler
 * ran, apart from the result returned.
 */
#include "ui/dialogs/choice_menu.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/messages.h"
#include "color/menu_colors.h"
#include "dialog_fixture.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

using test::DialogTest;

// Two names more than the menu shows, with CANCEL tenth, so the tests can tell that the list is
// cut at ten and that the tenth item gives 0.
const Lines kTwelve{"ONE",   "TWO",   "THREE", "FOUR",   "FIVE",   "SIX",
                    "SEVEN", "EIGHT", "NINE",  "CANCEL", "ELEVEN", "TWELVE"};

// With the pointer at (160, 100) the box of ten items is 116 high: its top is row 42, and item
// i's row starts at 54 + 10 i.
int item_row(int i) {
    // The last 4 aims inside the item and not at its edge: item 0 gives row 58 and item 9 gives
    // row 148, in a box that ends at 158.
    return 42 + 12 + 10 * i + 4;
}

TEST_F(DialogTest, ChoiceMenuShowsTenItemsTheTenthCancelling) {
    struct Case {
        const char* name;
        int key;        // 0: none
        int click_row;  // -1: none
        int buttons;
        int result;
    };
    for (const Case& c : {
             Case{"digit 1", '1', -1, 0, 1},
             Case{"digit 9", '9', -1, 0, 9},
             Case{"digit 0 is the tenth", '0', -1, 0, 0},
             Case{"click on the first", 0, item_row(0), kMouseLeft, 1},
             Case{"click on the ninth", 0, item_row(8), kMouseLeft, 9},
             Case{"click on the tenth", 0, item_row(9), kMouseLeft, 0},
             Case{"right click outside", 0, 10, kMouseRight, 0},
             Case{"space", ' ', -1, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        pointer_at(160, 100);
        if (c.click_row >= 0) click_at(160, c.click_row, c.buttons);
        if (c.key) key(test::key_of(char(c.key)));
        EXPECT_EQ(choice_menu("Set zoom level", kTwelve), c.result);
        const test::Bounds box = test::changed_bounds(first_shot(), picture);
        EXPECT_EQ(box.y0, 42);
        // Ten items of 10 rows plus 16 give 158. Twelve items would reach 178, so this also proves
        // that the last two are not shown.
        EXPECT_EQ(box.y1, 42 + 10 * 10 + 16);
        EXPECT_TRUE(picture_back());
    }
}

// Each item is its face less the box's inset on both sides, so the box's frame shows down both
// sides past every item.
TEST_F(DialogTest, ChoiceMenuItemsStayInsideTheBoxsFrame) {
    pointer_at(160, 100);
    key(test::key_of('1'));
    EXPECT_EQ(choice_menu("Frames", {"INSERT A LONG NAME", "DELETE", "CANCEL"}), 1);
    const test::Bounds box = test::changed_bounds(first_shot(), picture);
    const uint8_t frame = menu_color(1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const int row = box.y0 + 12 + 10 * i + 4;
        EXPECT_EQ(pixel(first_shot(), box.x0, row), frame);
        EXPECT_EQ(pixel(first_shot(), box.x1, row), frame);
        EXPECT_EQ(pixel(first_shot(), box.x1 - 1, row), menu_color(2)) << "the panel's face";
    }
}

// The 4 is queued first: had it been taken, the menu would have ended before it read the 2 that
// gives the expected result.
TEST_F(DialogTest, ChoiceMenuKeysBeyondItsItemsAreIgnored) {
    pointer_at(160, 100);
    key(test::key_of('4'));  // a menu of three items has digits 1, 2 and 0
    key(test::key_of('2'));
    EXPECT_EQ(choice_menu("Frames", {"INSERT", "DELETE", "CANCEL"}), 2);
}

TEST_F(DialogTest, ChoiceMenuAnswersACloseRequestWithCancel) {
    pointer_at(160, item_row(2));  // a right press on an item would keep it open
    request_quit();
    EXPECT_EQ(choice_menu("Set zoom level", kTwelve), 0);
}

// The handlers get nothing but their Button, so they report through this variable. It outlives a
// case and must be cleared before the next.
int ran = 0;
void run_first(Button*) {
    ran = 1;
    modal_close();
}
void run_second(Button*) {
    ran = 2;
    modal_close();
}
void run_cancel(Button*) {
    ran = 3;
    modal_cancel();
}

TEST_F(DialogTest, ChoiceMenuHandlersRunTheChosenItemsOwnHandler) {
    constexpr std::array<ButtonFn, 3> handlers{run_first, run_second, run_cancel};
    const Lines items{"FIRST", "SECOND", "CANCEL"};
    struct Case {
        int key;
        int ran, result;
    };
    // The result tells how the menu ended, not which item was chosen: modal_close gives 1 and
    // modal_cancel gives 0. The 7 matches no item, so a space is queued behind it to end the wait;
    // that runs no handler and still gives 1, where choice_menu answers 0 to a space.
    for (const Case& c : {Case{'2', 2, 1}, Case{'1', 1, 1}, Case{'0', 3, 0}, Case{'7', 0, 1}}) {
        SCOPED_TRACE(char(c.key));
        ran = 0;
        pointer_at(160, 100);
        key(test::key_of(char(c.key)));
        if (c.ran == 0) key(test::key_of(' '));
        EXPECT_EQ(choice_menu_handlers("Choose", items, handlers), c.result);
        EXPECT_EQ(ran, c.ran);
        EXPECT_TRUE(picture_back());
    }
}

}  // namespace
}  // namespace kx
