/*
 * Tests a scrolling list of names together with its scroll bar and arrows. The names form a linked
 * chain, and one ListState holds the top line, the count and the knob's size and place that the
 * list, bar and arrows work from. The mouse tests first poll a press, then queue the moves and the
 * release, and only then call the handler, which follows the button until it is up. A redraw
 * callback counts how often the list is shown again, so the tests can check both where the list
 * ends up and how much drawing that took.
 */
#include "ui/dialogs/scroll_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "color/menu_colors.h"
#include "dialog_fixture.h"
#include "ui/dialogs/list_keys.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

TEST(ListKnob, SizedByThePageAndPlacedByTheTop) {
    struct Case {
        const char* name;
        int count, page, bar_h, top;
        int knob_height, knob_offset, top_after;
    };
    // The knob can use the bar's height less a frame row at both ends. With 15 names, 10 to a page
    // and a bar of 50, it gets 48 * 10 / 15 = 32 rows; the top is held to 15 - 10 = 5, and the
    // knob then starts at 1 + 16 = 17. A knob is at least 8 rows high and is left out when it
    // would have no row to move in: a bar of 10 has none, a bar of 11 has one.
    for (const Case& c : {
             Case{"100 items, page 10, 50-pixel bar: raised to 8", 100, 10, 50, 0, 8, 1, 0},
             Case{"scrolled to the middle", 100, 10, 50, 45, 8, 21, 45},
             Case{"scrolled to the end", 100, 10, 50, 90, 8, 41, 90},
             Case{"a top beyond the end is pulled back", 15, 10, 50, 12, 32, 17, 5},
             Case{"by the ratio", 20, 10, 50, 10, 24, 25, 10},
             Case{"fewer items than lines fill the bar", 5, 10, 50, 3, 48, 1, 0},
             Case{"an empty list has no knob", 0, 10, 50, 0, 0, 1, 0},
             Case{"a bar shorter than the smallest knob has none", 100, 10, 9, 0, 0, 1, 0},
             Case{"a knob that would fill the bar cannot move", 100, 10, 10, 50, 0, 1, 50},
             Case{"the shortest bar with a knob", 100, 10, 11, 90, 8, 2, 90},
         }) {
        SCOPED_TRACE(c.name);
        std::vector<NameNode> nodes(size_t(c.count));
        // Written as i + 1 < size because size - 1 would wrap around for the empty list.
        for (size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i].next = &nodes[i + 1];
        Button bar{nullptr, nullptr, 100, 20, 8, int16_t(c.bar_h)};
        Button list{nullptr, nullptr, 20, 20, 73, 82};
        ListState s;
        // Set before list_init, which keeps a top that fits and pulls back one that is too large,
        // as with 12 becoming 5.
        s.top = int16_t(c.top);
        list_init(s, nodes.empty() ? nullptr : nodes.data(), &bar, &list, c.page, nullptr);
        EXPECT_EQ(s.count, c.count);
        EXPECT_EQ(s.knob_height, c.knob_height);
        EXPECT_EQ(s.knob_offset, c.knob_offset);
        EXPECT_EQ(s.top, c.top_after);
    }
}

int redraws = 0;
void count_redraw(ListState& s) {
    ++redraws;
    list_refresh(s.scroll_bar, s.list_button);
}

// Thirty names, ten lines a page, a bar of 82 rows (knob 26, 54 rows to move in) and arrows.
class ListTest : public test::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        redraws = 0;
        for (size_t i = 0; i < nodes.size(); ++i) {
            names[i] = "NAME" + std::to_string(i);
            // The nodes borrow the text of names, so a name that is changed later needs its node
            // pointed at it again.
            nodes[i].name = names[i].c_str();
            if (i + 1 < nodes.size()) nodes[i].next = &nodes[i + 1];
        }
        list.see = see_list;
        bar.see = see_scroll_bar;
        up.see = see_list_up;
        down.see = see_list_down;
        // The arrows find the list they scroll through their data pointer.
        up.data = down.data = &state;
        list_init(state, nodes.data(), &bar, &list, list_lines(list.h), count_redraw);
        list_refresh(&bar, &list);
    }
    // The knob's first row on the display: 20 + 1 = 21 when the list is at its start.
    int knob_top() const { return bar.y + state.knob_offset; }

    std::array<std::string, 30> names;
    std::array<NameNode, 30> nodes;
    Button list{nullptr, nullptr, 20, 20, 73, 82};
    Button bar{nullptr, nullptr, 94, 20, 8, 82};
    Button up{nullptr, nullptr, 94, 8, 8, 9};
    Button down{nullptr, nullptr, 94, 105, 8, 9};
    ListState state;
};

// The list's keys, from top 5 of thirty names shown ten at a time; each shows the list when it
// moved it, and a key that is none of them is left alone.
TEST_F(ListTest, KeysMoveALineAPageOrToAnEnd) {
    struct Case {
        const char* what;
        uint16_t key;
        int top_before, top_after;
        bool taken;
    };
    // The top stays between 0 and 30 - 10 = 20, so Page Up from 5 gives 0 and Page Down from 15
    // gives 20. A list key counts as taken even when the list is already at its end and nothing
    // moves.
    for (const Case& c : {
             Case{"up", 0x4800, 5, 4, true},
             Case{"down", 0x5000, 5, 6, true},
             Case{"Page Up", 0x4900, 5, 0, true},
             Case{"Page Down", 0x5100, 5, 15, true},
             Case{"Page Down near the end", 0x5100, 15, 20, true},
             Case{"Home", 0x4700, 5, 0, true},
             Case{"End", 0x4F00, 5, 20, true},
             Case{"up at the top", 0x4800, 0, 0, true},
             Case{"down at the end", 0x5000, 20, 20, true},
             Case{"left is no list key", 0x4B00, 5, 5, false},
             Case{"a letter", 'a', 5, 5, false},
         }) {
        SCOPED_TRACE(c.what);
        list_move_top(state, c.top_before);
        // Cleared after the list has been put in place, so that only what the key itself causes is
        // counted.
        redraws = 0;
        EXPECT_EQ(list_key(state, c.key), c.taken);
        EXPECT_EQ(state.top, c.top_after);
        EXPECT_EQ(redraws, c.top_after != c.top_before ? 1 : 0);
    }
}

TEST_F(ListTest, ArrowsMoveALineAndStopAtTheEnds) {
    ASSERT_EQ(state.page, 10);
    struct Case {
        Button* arrow;
        int presses;
        int top;
    };
    // The cases carry on from one another: 0, 1, 4, 2, then five presses up stop at 0 and
    // twenty-five down stop at 20.
    for (const Case& c : {Case{&down, 1, 1}, Case{&down, 3, 4}, Case{&up, 2, 2}, Case{&up, 5, 0},
                          Case{&down, 25, 20}}) {
        for (int i = 0; i < c.presses; ++i) {
            press_at(c.arrow->x + 4, c.arrow->y + 4);
            // With the release already waiting, the arrow sees one short press and moves a single
            // line.
            headless::queue_buttons(0);
            (c.arrow == &up ? feel_list_up : feel_list_down)(c.arrow);
        }
        EXPECT_EQ(state.top, c.top);
    }
    EXPECT_EQ(state.knob_offset, 82 - 26 - 1);  // the knob's last row on the bar's last inner row
}

TEST_F(ListTest, PressBelowOrAboveTheKnobTurnsAPage) {
    struct Case {
        int y;
        int top;
    };
    // The cases build on each other. At top 0 the knob covers rows 21 to 46, so row 95 lies below
    // it and turns a page; at top 20 it covers 75 to 100, so the third press lands on the knob and
    // moves nothing. Row 21 works the same way upwards: it is above the knob twice and on it at
    // the end.
    for (const Case& c :
         {Case{95, 10}, Case{95, 20}, Case{95, 20}, Case{21, 10}, Case{21, 0}, Case{21, 0}}) {
        press_at(bar.x + 4, c.y);
        headless::queue_buttons(0);
        feel_scroll_bar(&bar);
        EXPECT_EQ(state.top, c.top);
    }
}

TEST_F(ListTest, DraggingTheKnobScrollsTheList) {
    struct Case {
        const char* name;
        int from, to;
        int top;
    };
    // A drag is scaled by all 30 names over the 54 free rows and then held to the last top, 20. So
    // 27 rows give (27 * 30 + 27) / 54 = 15 and not 10, and the end is reached well before the
    // knob has covered its range.
    for (const Case& c : {
             Case{"down half its range", 0, 27, 15},
             Case{"past the end", 0, 200, 20},
             Case{"back above the start", 20, -60, 0},
         }) {
        SCOPED_TRACE(c.name);
        state.top = int16_t(c.from);
        list_refresh(&bar, &list);
        redraws = 0;
        // Five rows into a knob of 26, so the press takes hold of it and does not turn a page. It
        // is read after list_refresh has run with the new top.
        const int grab = knob_top() + 5;
        press_at(bar.x + 4, grab);
        headless::queue_move(bar.x + 4, std::clamp(grab + c.to, 0, 199));
        headless::queue_buttons(0);
        feel_scroll_bar(&bar);
        EXPECT_EQ(state.top, c.top);
        EXPECT_EQ(redraws, 1);
        EXPECT_EQ(input_state().anchor_y, grab);
    }
}

TEST_F(ListTest, DeferredDragShowsTheListOnceAtTheEnd) {
    press_at(bar.x + 4, knob_top() + 5);
    // Nothing is polled while these are queued, so knob_top() stays the same and the moves end 30
    // rows below the grab.
    for (int step = 1; step <= 5; ++step)
        headless::queue_move(bar.x + 4, knob_top() + 5 + 6 * step);
    headless::queue_buttons(0);
    feel_scroll_bar_deferred(&bar);
    // The 27 is half of 54 and rounds to the nearest line: 900 / 54 is 16.7, and 927 / 54 gives
    // 17.
    EXPECT_EQ(state.top, (30 * 30 + 27) / 54);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ListTest, ScrollBarIsIgnoredWhenEverythingIsShown) {
    // As many names as the page has lines, which leaves nothing to scroll to. The press at row 95
    // would turn a page in the full list.
    state.count = 10;
    press_at(bar.x + 4, 95);
    headless::queue_buttons(0);
    feel_scroll_bar(&bar);
    EXPECT_EQ(state.top, 0);
}

TEST_F(ListTest, PickReturnsTheNameUnderThePointerShownInvertedWhileHeld) {
    state.top = 5;
    list_refresh(&bar, &list);
    const test::DisplayPixels shown = test::display_pixels();
    // Names start 2 rows inside the list and take 8 rows each, so this is row 49, in the fourth
    // line; with top 5 that is NAME8.
    press_at(40, list.y + 2 + 8 * 3 + 3);
    // Keeps the button down for a while, so that a poll can catch the line while it is inverted.
    headless::queue_wait(2);
    headless::queue_buttons(0);
    EXPECT_STREQ(list_pick_name(&list), "NAME8");
    bool inverted = false;
    for (const test::Shot& shot : test::poll_snapshots()) {
        const size_t i = size_t((list.y + 2 + 8 * 3) * 320 + 22);
        inverted |= shot.pixels[i] == menu_color(0);  // the blank row above the name, inverted
    }
    EXPECT_TRUE(inverted);
    EXPECT_EQ(test::display_pixels(), shown);
}

TEST_F(ListTest, PickBelowTheNamesOrOnTheFrameGivesNothing) {
    state.top = 10;
    list_refresh(&bar, &list);
    // The ten lines fill rows 22 to 101, and this press is on row 102.
    press_at(40, list.y + list.h);  // the frame under the tenth line
    headless::queue_buttons(0);
    EXPECT_EQ(list_pick(&list), nullptr);

    std::array<NameNode, 3> few{};
    for (NameNode& n : few) n.name = "SHORT";
    few[0].next = &few[1];
    few[1].next = &few[2];
    state.top = 0;
    list_init(state, few.data(), &bar, &list, 10, nullptr);
    // The fifth line, on row 56, is inside the list but past its three names.
    press_at(40, list.y + 2 + 8 * 4 + 2);
    headless::queue_buttons(0);
    EXPECT_EQ(list_pick(&list), nullptr);
}

TEST_F(ListTest, LongNamesStopAtTheListsEdge) {
    names[0] = std::string(40, 'W');
    // The longer text may have moved to new memory, so the node must be given its address again.
    nodes[0].name = names[0].c_str();
    // Covers the whole display, the scroll bar included, with a known pattern. Only the list is
    // drawn afterwards, so the columns from 94 on must still hold that pattern even where the bar
    // was.
    for (int i = 0; i < 64000; ++i)
        display_screen.pixels[i] = test::pattern_pixel(i % 320, i / 320);
    state.top = 0;
    redraw(&list);
    for (int y = list.y; y <= list.y + list.h; ++y) {
        for (int x = list.x + list.w + 1; x < 320; ++x) {
            ASSERT_EQ(display_screen.pixels[y * 320 + x], test::pattern_pixel(x, y))
                << "at " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace kx
