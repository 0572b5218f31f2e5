/*
 * Drives the pull-down menus with the pointer and compares what the display showed at each poll. A
 * test puts the pointer on a title, calls record_polls, queues moves, clicks or keys, and then
 * runs pull_track, which uses up the queue until an item is chosen or the menu closes. It returns
 * true only for a choice, which pull_choice names; skip_poll tells whether the input that ended it
 * is left for the next poll. The last test leaves pull_track out and calls menu_open and
 * menu_close directly, at places partly or wholly off the display.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "menus_fixture.h"

namespace kx {
namespace {

using test::box_place;
using test::BoxPlace;
using test::DisplayPixels;
using test::item_place;
using test::ItemPlace;

class PullTrack : public test::MenuTest {
  protected:
    // Pixels lie row by row, 320 to a row, so x 59, y 65 is index 20859. Nothing checks the range:
    // x must be 0 to 319 and y 0 to 199.
    static uint8_t at(const DisplayPixels& p, int x, int y) { return p[size_t(y * 320 + x)]; }
    // Holds only for points already known to lie in the box, because a point far below it in
    // column b.x would also count as edge.
    static bool on_edge(const BoxPlace& b, int x, int y) {
        return x == b.x || x == b.x + b.w - 1 || y == b.y || y == b.y + b.h - 1;
    }
    // The rectangle's one-pixel outline is all in the colour.
    static void expect_outline(const DisplayPixels& p, const ItemPlace& r, uint8_t colour) {
        // The last row is r.y + r.h - 1, so a 9-row item starting at row 24 ends at row 32. Pixels
        // under the cursor are not left out here, so the pointer must stand where its drawing does
        // not reach the outline.
        for (int x = r.x; x < r.x + r.w; ++x) {
            EXPECT_EQ(at(p, x, r.y), colour) << x;
            EXPECT_EQ(at(p, x, r.y + r.h - 1), colour) << x;
        }
        for (int y = r.y; y < r.y + r.h; ++y) {
            EXPECT_EQ(at(p, r.x, y), colour) << y;
            EXPECT_EQ(at(p, r.x + r.w - 1, y), colour) << y;
        }
    }
    // The rectangle's pixels in two shots agree, leaving out where either drew the cursor.
    static void expect_same_rect(const test::Shot& a, const test::Shot& b, const ItemPlace& r) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                int i = y * 320 + x;
                // The cursor stands at different places in the two shots, so a pixel counts only
                // if neither shot drew it there.
                if (a.under_cursor(i) || b.under_cursor(i)) continue;
                ASSERT_EQ(a.pixels[size_t(i)], b.pixels[size_t(i)]) << x << "," << y;
            }
        }
    }
    // Poll by poll what the display showed during the interaction.
    const std::vector<test::Shot>& shots() const { return test::poll_snapshots(); }
};

// first_item must have the spacing of the menu's own text, since it is drawn and compared pixel by
// pixel; only its case is free, because it passes through capitals.
struct BoxCase {
    int menu;
    const char* first_item;
};

TEST_F(PullTrack, PointingAtEachTitleDropsItsBoxAtItsPlace) {
    const std::vector<BoxCase> cases{
        {kMenuKinetra, "ABOUT KINETRA"}, {kMenuFlic, "NEW        N"}, {kMenuPic, "CLEAR     X"},
        {kMenuSwap, "CLIP SWAP"},        {kMenuCel, "CLIP  [tab]"},   {kMenuTrace, "BLUE FRAME"},
        {kMenuExtra, "MASK..."},
    };
    const uint8_t frame = menu_color(1), face = menu_color(2), text = menu_color(0);
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.first_item);
        const BoxPlace b = box_place(c.menu);
        point_at_title(c.menu);
        // Shot 0 has to be this title's box, so recording starts again for each case, once the
        // pointer is in place.
        record_polls();
        // The tallest boxes end at row 7 + 91 - 1 = 97 and stay open for 8 rows more, to 105, so
        // row 190 is far enough away to close any of them.
        headless::queue_move(300, 190);  // away over the picture: the menu closes
        EXPECT_FALSE(pull_track(menu_bar()));
        ASSERT_FALSE(shots().empty());
        const test::Shot& shot = shots()[0];
        const DisplayPixels& open = shot.pixels;

        // The first item's text, drawn on a bare face where the table puts it.
        DisplayPixels expected = open;
        // The copy already holds the real text, so the band is wiped to the face colour first;
        // otherwise a wrong letter would be compared with itself.
        for (int y = b.y + 1; y < b.y + 11; ++y) {
            for (int x = b.x + 1; x < b.x + b.w - 1; ++x) expected[size_t(y * 320 + x)] = face;
        }
        // The text starts 2 pixels right of the item's corner and 1 below it, and the item itself
        // is 1 pixel in from the box, which gives 3 and 2.
        draw_menu_font(expected.data(), b.x + 3, b.y + 2, test::capitals(c.first_item), text, -1);

        for (int y = 8; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                bool in_box = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
                uint8_t got = at(open, x, y);
                if (shot.under_cursor(y * 320 + x)) continue;
                if (!in_box) {
                    ASSERT_EQ(got, at(shown, x, y)) << "outside the box at " << x << "," << y;
                } else if (on_edge(b, x, y)) {
                    ASSERT_EQ(got, frame) << "edge at " << x << "," << y;
                } else if (y < b.y + 11) {
                    ASSERT_EQ(got, at(expected, x, y)) << "first item at " << x << "," << y;
                } else {
                    // Below the first item only the colours are checked, not which letters they
                    // form.
                    ASSERT_TRUE(got == face || got == text) << "inside at " << x << "," << y;
                }
            }
        }
        // The top edge lies on row 7, the bar's bottom line, which the loop from row 8 never
        // reaches.
        for (int x = b.x; x < b.x + b.w; ++x) EXPECT_EQ(at(open, x, b.y), frame) << "top " << x;
        expect_all_put_back();
    }
}

TEST_F(PullTrack, HighlightOutlinesTheItemAndItsRemovalLeavesTheBoxAsItWas) {
    // Items start 8 rows apart but are 9 rows high, so the item at row 17 ends on row 25, where
    // the next one begins.
    const ItemPlace browse = item_place(kMenuKinetra, 17), optics = item_place(kMenuKinetra, 33);
    point_at_title(kMenuKinetra);
    record_polls();
    move_to_item(kMenuKinetra, 17);
    move_to_item(kMenuKinetra, 33);
    headless::queue_move(300, 190);
    EXPECT_FALSE(pull_track(menu_bar()));
    // Shot 0 comes before the first move and shot n after n moves. The third move closes the menu,
    // so there is no fourth poll.
    ASSERT_EQ(shots().size(), 3u);
    const test::Shot &plain = shots()[0], &on_browse = shots()[1], &on_optics = shots()[2];

    expect_outline(on_browse.pixels, browse, menu_color(4));
    // One pixel less on each side leaves out the outline: 87 by 9 becomes 85 by 7. Highlighting
    // must not touch the text within.
    const ItemPlace inside{browse.x + 1, browse.y + 1, browse.w - 2, browse.h - 2};
    expect_same_rect(plain, on_browse, inside);

    expect_outline(on_optics.pixels, optics, menu_color(4));
    // The row the two items share belongs to the one below; the rest is bare again.
    expect_same_rect(plain, on_optics, ItemPlace{browse.x, browse.y, browse.w, browse.h - 1});
    expect_all_put_back();
}

TEST_F(PullTrack, MovingToTheNextTitleSwapsTheBoxesWithoutAClick) {
    // The boxes overlap in columns 59 to 88. If the second were saved while the first was still
    // drawn, parts of the first would come back when the second closed, and the last check would
    // fail.
    const BoxPlace kinetra = box_place(kMenuKinetra), flic = box_place(kMenuFlic);
    point_at_title(kMenuKinetra);
    record_polls();
    headless::queue_move(flic.title_x + 4, 0);
    headless::queue_move(300, 190);
    EXPECT_FALSE(pull_track(menu_bar()));
    ASSERT_EQ(shots().size(), 2u);
    const DisplayPixels &first = shots()[0].pixels, &second = shots()[1].pixels;
    const uint8_t frame = menu_color(1);
    EXPECT_EQ(at(first, kinetra.x, kinetra.y + kinetra.h - 1), frame);
    // The right edge of the second box, x 59 + 77 - 1 = 135, lies outside the first, so it tells
    // which box is open.
    EXPECT_NE(at(first, flic.x + flic.w - 1, flic.y + 20), frame);
    EXPECT_EQ(at(second, flic.x + flic.w - 1, flic.y + 20), frame);
    EXPECT_EQ(at(second, flic.x, flic.y + flic.h - 1), frame);
    // The part of the first box the second does not cover shows the picture again.
    for (int y = 8; y < kinetra.y + kinetra.h; ++y) {
        for (int x = 0; x < flic.x; ++x) ASSERT_EQ(at(second, x, y), at(shown, x, y));
    }
    expect_all_put_back();
}

TEST_F(PullTrack, ATourOfTheMenusLeavesThePictureExactlyAsItWas) {
    point_at_title(kMenuKinetra);
    // Row 81 holds the last item of this box: 81 + 9 = 90 leaves just the bottom edge of its 91
    // rows. Each later move jumps straight from an item to a distant title.
    move_to_item(kMenuKinetra, 81);
    headless::queue_move(box_place(kMenuTrace).title_x + 4, 3);
    move_to_item(kMenuTrace, 41);
    headless::queue_move(box_place(kMenuExtra).title_x + 4, 2);
    move_to_item(kMenuExtra, 1);
    headless::queue_move(box_place(kMenuCel).title_x + 4, 0);
    move_to_item(kMenuCel, 81);
    headless::queue_move(150, 150);
    EXPECT_FALSE(pull_track(menu_bar()));
    expect_all_put_back();
    // The pointer went to the picture: the main loop sees that input again.
    EXPECT_TRUE(input_state().skip_poll);
}

TEST_F(PullTrack, TheBoxStaysOpenUpToEightRowsBelowIt) {
    struct Case {
        int rows_below;
        bool open;
    };
    const BoxPlace b = box_place(kMenuKinetra);
    for (Case c : std::vector<Case>{{1, true}, {4, true}, {8, true}, {9, false}, {40, false}}) {
        SCOPED_TRACE(c.rows_below);
        point_at_title(kMenuKinetra);
        // The bottom edge is row 97, so 8 rows below is row 105 and still keeps the box open,
        // while 9 rows below, row 106, closes it. The click that follows counts only if the box is
        // still there, so the return value shows which happened.
        headless::queue_move(b.x + 20, b.y + b.h - 1 + c.rows_below);
        move_to_item(kMenuKinetra, 25);
        click(kButtonLeft);
        EXPECT_EQ(pull_track(menu_bar()), c.open);
        if (c.open) {
            EXPECT_EQ(pull_choice().menu, kMenuKinetra);
            EXPECT_EQ(pull_choice().item, 3);
            EXPECT_FALSE(input_state().skip_poll);
        } else {
            EXPECT_TRUE(input_state().skip_poll);
        }
        expect_all_put_back();
    }
}

TEST_F(PullTrack, DisabledItemsAreDimAndTheyAndSeparatorsChooseNothing) {
    struct Case {
        const char* name;
        // item is the number pull_choice reports and row the offset from the box's top. They need
        // not rise together: in the FLIC menu item 4 is at row 41 and item 5 at row 33.
        int menu, item, row;
        bool with_cel, with_swap;
        bool chosen;
    };
    const std::vector<Case> cases{
        {"CEL MOVE without a cel", kMenuCel, 2, 17, false, false, false},
        {"CEL RELEASE without a cel", kMenuCel, 9, 73, false, false, false},
        {"CEL CLIP without a cel", kMenuCel, 0, 1, false, false, true},
        {"CEL MOVE with a cel", kMenuCel, 2, 17, true, false, true},
        {"SWAP PASTE SWAP without a swap screen", kMenuSwap, 2, 17, false, false, false},
        {"SWAP VIEW SWAP with a swap screen", kMenuSwap, 3, 25, false, true, true},
        {"SWAP CLIP SWAP without a swap screen", kMenuSwap, 0, 1, false, false, true},
        {"KINETRA's first separator", kMenuKinetra, 1, 9, false, false, false},
        {"KINETRA's second separator", kMenuKinetra, 9, 73, false, false, false},
        {"FLIC BACKWARDS...", kMenuFlic, 4, 41, false, false, true},
        {"FLIC EFFECTS...", kMenuFlic, 5, 33, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.with_cel) cel = screen_create(8, 8);
        if (c.with_swap) swap_screen = screen_create_full();
        // Has to come after cel and swap_screen are set, since the disabled flags follow from
        // them.
        update_disabled();
        point_at_title(c.menu);
        record_polls();
        move_to_item(c.menu, c.row);
        click(kButtonLeft);
        EXPECT_EQ(pull_track(menu_bar()), c.chosen);
        if (c.chosen) {
            EXPECT_EQ(pull_choice().menu, c.menu);
            EXPECT_EQ(pull_choice().item, c.item);
        }
        EXPECT_EQ(headless::pending_changes(), 0);  // the click and its release are used up
        EXPECT_FALSE(input_state().skip_poll);

        // The item's text as the box showed it: dim when the item is disabled.
        ASSERT_FALSE(shots().empty());
        const ItemPlace r = item_place(c.menu, c.row);
        // Serves as a mask: the text is drawn with value 1 on zeros, and only where it left a mark
        // is the shot's colour compared. Shot 0 is used because no item is highlighted yet.
        DisplayPixels glyphs(64000, 0);
        draw_menu_font(glyphs.data(), r.x + 2, r.y + 1,
                       test::capitals(menu_item(c.menu, c.item)->text), 1, -1);
        const uint8_t colour = menu_item(c.menu, c.item)->disabled ? menu_color(1) : menu_color(0);
        for (int i = 0; i < 64000; ++i) {
            if (glyphs[size_t(i)] && !shots()[0].under_cursor(i)) {
                ASSERT_EQ(shots()[0].pixels[size_t(i)], colour) << i % 320 << "," << i / 320;
            }
        }
        // Both screens are freed before the block count is compared, and the pointers cleared so
        // that the next case starts without them.
        screen_free(cel);
        cel = nullptr;
        screen_free(swap_screen);
        swap_screen = nullptr;
        expect_all_put_back();
    }
}

// Here a letter does not choose an item as it does under menu_by_key: it ends the tracking and
// stays available through skip_poll.
TEST_F(PullTrack, AKeyClosesTheMenuAndIsHandedOn) {
    point_at_title(kMenuPic);
    move_to_item(kMenuPic, 9);
    headless::queue_key('x');
    EXPECT_FALSE(pull_track(menu_bar()));
    expect_all_put_back();
    EXPECT_TRUE(input_state().skip_poll);
    poll_input();  // the main loop's next poll returns the same key
    EXPECT_TRUE(input_state().key_hit);
    EXPECT_EQ(input_state().key, 'x');
}

// The result is false, as when the pointer leaves, but skip_poll stays false too, so the main loop
// does not see the press again.
TEST_F(PullTrack, ARightPressOverTheMenusClosesThemAndIsUsedUp) {
    point_at_title(kMenuTrace);
    move_to_item(kMenuTrace, 65);
    click(kButtonRight);
    EXPECT_FALSE(pull_track(menu_bar()));
    expect_all_put_back();
    EXPECT_FALSE(input_state().skip_poll);
}

TEST_F(PullTrack, BoxesReachingPastTheDisplayEdgesDrawAndSaveOnlyTheirVisiblePart) {
    std::array<char, 8> text{"EDGES"};
    PullMenu item{nullptr, 1, 1, 38, 9, nullptr, text.data(), see_menu_item, false};
    PullMenu box{nullptr, 0, 0, 40, 20, &item, nullptr, see_menu_box, false};
    struct Corner {
        int x, y;
    };
    // At (-10, 190) 30 columns and 10 rows are visible. At (-50, -30) the box ends at column -11
    // and row -11, so nothing is drawn, yet menu_open must still return a block.
    for (Corner c : std::vector<Corner>{{-10, 190}, {300, -5}, {290, 195}, {-50, -30}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        uint8_t* saved = menu_open(&box, c.x, c.y);
        ASSERT_NE(saved, nullptr);
        const DisplayPixels open = test::display_pixels();
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                bool in_box = x >= c.x && x < c.x + 40 && y >= c.y && y < c.y + 20;
                if (in_box) {
                    uint8_t got = at(open, x, y);
                    ASSERT_TRUE(got == menu_color(0) || got == menu_color(1) ||
                                got == menu_color(2));
                } else {
                    ASSERT_EQ(at(open, x, y), at(shown, x, y));
                }
            }
        }
        // Needs the position given to menu_open, since the saved pixels go back there. The block
        // must be released as well, or the count checked next would be one too high.
        menu_close(&box, c.x, c.y, saved);
        expect_all_put_back();
    }
}

}  // namespace
}  // namespace kx
