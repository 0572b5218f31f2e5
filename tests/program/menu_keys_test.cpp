/*
 * Opens menus from the keyboard. menu_by_key gets the letter that picks a title, then takes the
 * item's key from the headless queue, so each test queues that key before the call. It returns 1
 * when an item was chosen, which pull_choice then names, -1 when a box opened but nothing was
 * chosen, and 0 when no title answers. After a box has been open, the display and the allocator
 * must match what MenuTest recorded in SetUp.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "menus_fixture.h"

namespace kx {
namespace {

using test::box_place;
using test::BoxPlace;

class MenuKeys : public test::MenuTest {};

TEST_F(MenuKeys, ATitleLetterThenAnItemLetterChoosesTheItem) {
    struct Case {
        const char* name;
        uint16_t title_key, item_key;
        bool with_cel;
        int result;
        int menu, item;
    };
    // menu and item are compared only where result is 1. F then B gives item 4, while F then Z
    // opens the same box, matches nothing and gives -1, just as a disabled item does.
    const std::vector<Case> cases{
        {"F F: FLIC FILES", 'F', 'F', false, 1, kMenuFlic, 6},
        {"f f: case is ignored", 'f', 'f', false, 1, kMenuFlic, 6},
        {"F B: BACKWARDS...", 'F', 'B', false, 1, kMenuFlic, 4},
        {"F E: EFFECTS...", 'F', 'E', false, 1, kMenuFlic, 5},
        {"F Z: nothing, the key used up", 'F', 'Z', false, -1, 0, 0},
        {"P V: PIC View", 'P', 'V', false, 1, kMenuPic, 4},
        {"P v: PIC View", 'P', 'v', false, 1, kMenuPic, 4},
        {"E r: EXTRA Record...", 'E', 'r', false, 1, kMenuExtra, 2},
        {"C M without a cel: MOVE is disabled", 'C', 'M', false, -1, 0, 0},
        {"C M with a cel: CEL MOVE", 'C', 'M', true, 1, kMenuCel, 2},
        {"K -: a separator is never chosen", 'K', '-', false, -1, 0, 0},
        {"S with F1 after it: nothing", 'S', 0x3B00, false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.with_cel) cel = screen_create(8, 8);
        // Must follow the change to cel, since the disabled flags depend on it.
        update_disabled();
        headless::queue_key(c.item_key);
        EXPECT_EQ(menu_by_key(menu_bar(), c.title_key), c.result);
        if (c.result == 1) {
            EXPECT_EQ(pull_choice().menu, c.menu);
            EXPECT_EQ(pull_choice().item, c.item);
        }
        EXPECT_EQ(headless::pending_changes(), 0);
        EXPECT_FALSE(input_state().skip_poll);
        EXPECT_TRUE(input_state().cursor_on);
        // The cel goes before the check below, whose block count was taken before it existed.
        screen_free(cel);
        cel = nullptr;
        expect_all_put_back();
    }
}

TEST_F(MenuKeys, AKeyThatStartsNoTitleShowsNothingAndIsLeftForTheKeyTable) {
    for (uint16_t key : std::array<uint16_t, 4>{'Z', 'x', ' ', 0x4800}) {
        SCOPED_TRACE(key);
        // A box that opened would take this F as its item key, so one change still pending shows
        // that no box waited for input.
        headless::queue_key('F');
        EXPECT_EQ(menu_by_key(menu_bar(), key), 0);
        EXPECT_EQ(headless::pending_changes(), 1);
        EXPECT_EQ(test::display_pixels(), shown);
        while (headless::pending_changes() > 0) poll_input();
    }
}

TEST_F(MenuKeys, TheOpenBoxWaitsWithoutTheCursorAndAClickChoosesNothing) {
    const BoxPlace flic = box_place(kMenuFlic);
    record_polls();
    headless::queue_move(100, 150);
    click(kButtonLeft);
    EXPECT_EQ(menu_by_key(menu_bar(), 'F'), -1);
    // Snapshot 0 shows the box just opened, snapshot 1 the display after the move was taken.
    ASSERT_EQ(test::poll_snapshots().size(), 2u);
    // Neither at the old place nor at the new one is the cursor drawn over the picture.
    const test::DisplayPixels& waiting = test::poll_snapshots()[1].pixels;
    for (int y = 8; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            bool in_box = x >= flic.x && x < flic.x + flic.w && y < flic.y + flic.h;
            if (!in_box) {
                ASSERT_EQ(waiting[size_t(y * 320 + x)], shown[size_t(y * 320 + x)])
                    << x << "," << y;
            }
        }
    }
    // The corner at x 59, y 7 + 59 - 1 = 65 proves the box was open; the loop alone would also
    // pass with nothing drawn.
    EXPECT_EQ(waiting[size_t((flic.y + flic.h - 1) * 320 + flic.x)], menu_color(1));
    expect_all_put_back();
}

TEST_F(MenuKeys, MarkedOptionsAnswerToTheLetterAfterTheMark) {
    // An option list of another screen: each text is its owner's storage, marked in place.
    std::array<char, 8> alpha{" ALPHA"}, beta{" BETA"}, title_text{"OPTIONS"};
    // Built last to first, because each entry points to its successor and the box to its first
    // item. pull_choice counts along that chain: ALPHA is 0, BETA 1.
    PullMenu beta_item{nullptr, 1, 9, 60, 9, nullptr, beta.data(), see_menu_item, false};
    PullMenu alpha_item{&beta_item, 1, 1, 60, 9, nullptr, alpha.data(), see_menu_item, false};
    PullMenu box{nullptr, 0, 8, 62, 19, &alpha_item, nullptr, see_menu_box, false};
    PullMenu title{nullptr, 10, -1, 50, 8, &box, title_text.data(), see_menu_item, false};
    PullMenu bar{nullptr, 0, 0, 320, 8, &title, nullptr, see_menu_bar, false};

    set_mark(&alpha_item, true);
    EXPECT_STREQ(alpha.data(), "*ALPHA");
    set_mark(&beta_item, true);
    set_mark(&beta_item, false);
    EXPECT_STREQ(beta.data(), " BETA");

    headless::queue_key('a');
    EXPECT_EQ(menu_by_key(&bar, 'o'), 1);
    EXPECT_EQ(pull_choice().item, 0);
    headless::queue_key('B');
    EXPECT_EQ(menu_by_key(&bar, 'O'), 1);
    EXPECT_EQ(pull_choice().item, 1);
    expect_all_put_back();

    // An empty text has no first character to mark.
    std::array<char, 2> empty{""};
    PullMenu blank{nullptr, 0, 0, 10, 9, nullptr, empty.data(), see_menu_item, false};
    set_mark(&blank, true);
    EXPECT_EQ(empty[0], '\0');
    EXPECT_EQ(empty[1], '\0');
}

}  // namespace
}  // namespace kx
