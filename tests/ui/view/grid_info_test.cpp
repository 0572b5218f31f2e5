/*
 * Runs the grid menu and the info and about boxes, then checks the settings, message log and
 * display they leave behind. The menu tests queue their pointer input and menu answers first,
 * because grid_menu does not return until it gets the exit answer. The answers and the offered
 * item lists are static and shared between tests, so answer_choices resets both before a run.
 * Hooks and the disk figure are replaced in the same way, ahead of the call under test.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "base/memory.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "ui/view/grid.h"
#include "ui/view/info.h"
#include "ui/view/view_hooks.h"
#include "view_fixture.h"

namespace kx {
namespace {

// The choice menu answers from a list, and remembers the items it offered each time.
std::deque<int>& answers() {
    static std::deque<int> queue;
    return queue;
}
std::vector<Lines>& offers() {
    static std::vector<Lines> list;
    return list;
}
void answer_choices(std::deque<int> list) {
    answers() = std::move(list);
    offers().clear();
    // The other two handlers are passed on as they stand and only the choice handler is replaced.
    // It captures nothing, so it reaches the queue and the offers through the functions above.
    install_message_handlers({text_message_handlers().continue_box,
                              text_message_handlers().yes_no_box,
                              [](const std::string&, const Lines& items) {
                                  offers().push_back(items);
                                  // An exhausted queue answers 0, which is kExit, so a test that
                                  // queues too few answers still leaves the menu.
                                  if (answers().empty()) return 0;
                                  int a = answers().front();
                                  answers().pop_front();
                                  return a;
                              }});
}

// The first four items answer with their place in the list, counted from 1; the exit item is
// offered last but answers 0.
enum { kExit = 0, kUse = 1, kCreate = 2, kPaste = 3, kView = 4 };

class Grid : public test::ViewTest {
protected:
    void set_grid(int x, int y, int w, int h) {
        settings.set(field::grid_x, uint16_t(x));
        settings.set(field::grid_y, uint16_t(y));
        settings.set(field::grid_w, uint16_t(w));
        settings.set(field::grid_h, uint16_t(h));
    }
    // The picture with the grid drawn in the current colour.
    test::DisplayPixels with_grid(int gx, int gy, int gw, int gh) const {
        // No vertical line stands left of gx and no horizontal one above gy, yet each line crosses
        // the whole screen. The 200 has to match the current colour the grid is drawn in.
        test::DisplayPixels expected = picture;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if ((x >= gx && (x - gx) % gw == 0) || (y >= gy && (y - gy) % gh == 0)) {
                    expected[y * 320 + x] = 200;
                }
            }
        }
        return expected;
    }
};

TEST_F(Grid, LinesRunFromTheOriginEveryCellUpToTheEdges) {
    struct Case {
        int x, y, w, h;
        std::vector<int> columns, rows;
    };
    // From 3 in steps of 100 the next column after 303 would be 403, past the last column 319. A
    // cell as large as the screen leaves just the two origin lines, and a height of 199 still puts
    // a line on the last row.
    for (const Case& c : {Case{3, 5, 100, 80, {3, 103, 203, 303}, {5, 85, 165}},
                          Case{0, 0, 320, 200, {0}, {0}},
                          Case{7, 0, 160, 199, {7, 167}, {0, 199}}}) {
        set_grid(c.x, c.y, c.w, c.h);
        std::vector<int> columns, rows;
        for_each_grid_line([&](int x, int y, int w, int h) {
            // A box one pixel wide is a vertical line; it must span all 200 rows whatever the
            // origin is.
            if (w == 1) {
                EXPECT_EQ(y, 0);
                EXPECT_EQ(h, 200);
                columns.push_back(x);
            } else {
                EXPECT_EQ(x, 0);
                EXPECT_EQ(w, 320);
                EXPECT_EQ(h, 1);
                rows.push_back(y);
            }
        });
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(Grid, DamagedCellSizesDrawNothing) {
    // The zero width alone must suppress the horizontal lines too, although the height of 8 is
    // usable.
    set_grid(0, 0, 0, 8);
    int boxes = 0;
    for_each_grid_line([&](int, int, int, int) { ++boxes; });
    EXPECT_EQ(boxes, 0);
}

TEST_F(Grid, UseTogglesTheSnapAndMarksTheItem) {
    // Three answers make three offers: snap off, on after the first use, off after the second. The
    // star follows the setting at the time of each offer.
    answer_choices({kUse, kUse, kExit});
    grid_menu();
    EXPECT_EQ(settings.get(field::grid_on), 0);
    ASSERT_EQ(offers().size(), 3u);
    EXPECT_EQ(offers()[0], (Lines{" use", " create", " paste", " view", " Exit Menu"}));
    EXPECT_EQ(offers()[1][0], "*use");
    EXPECT_EQ(offers()[2][0], " use");
    EXPECT_EQ(message_log().back(),
              "Grid Snap Control /  use /  create /  paste /  view /  Exit Menu");
}

TEST_F(Grid, ViewShowsTheGridUntilAClickAndPutsThePictureBack) {
    set_grid(3, 5, 100, 80);
    record_polls();
    pointer_at(10, 10);
    // The wait lets polls pass with the grid on display before the click ends the view; their
    // snapshots are searched below.
    headless::queue_wait(2);
    click(kMouseLeft);
    answer_choices({kView, kExit});
    grid_menu();
    bool shown = false;
    for (const test::Shot& shot : test::poll_snapshots()) shown |= shot.shows(with_grid(3, 5, 100, 80));
    EXPECT_TRUE(shown);
    EXPECT_EQ(test::display_pixels(), picture);
}

TEST_F(Grid, CreateTakesTheCellFromABoxAndReducesTheOrigin) {
    struct Case {
        int x0, y0, x1, y1;
        int gx, gy, gw, gh;
    };
    // The corners may come in either order, and the cell is their distance but at least 1: 53,37
    // to 33,27 gives 20 by 10. The origin is the upper left corner modulo the cell, here 33 % 20 =
    // 13 and 27 % 10 = 7. A size of 1 therefore gives an origin of 0.
    for (const Case& c : {Case{53, 37, 33, 27, 13, 7, 20, 10}, Case{37, 45, 37, 45, 0, 0, 1, 1},
                          Case{10, 40, 90, 40, 10, 0, 80, 1}}) {
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1);
        // Cleared in each round, so the 1 expected below has to come from this create.
        settings.set(field::grid_on, 0);
        pointer_at(c.x0, c.y0);
        click(kMouseLeft);  // the first corner
        headless::queue_move(c.x1, c.y1);
        headless::queue_wait(2);
        click(kMouseLeft);  // the second corner
        headless::queue_wait(2);
        click(kMouseLeft);  // ends the view
        answer_choices({kCreate, kExit});
        grid_menu();
        EXPECT_EQ(settings.get(field::grid_x), c.gx);
        EXPECT_EQ(settings.get(field::grid_y), c.gy);
        EXPECT_EQ(settings.get(field::grid_w), c.gw);
        EXPECT_EQ(settings.get(field::grid_h), c.gh);
        EXPECT_EQ(settings.get(field::grid_on), 1);
        EXPECT_EQ(test::display_pixels(), picture);
    }
}

TEST_F(Grid, CancelledCreateLeavesTheGridOff) {
    set_grid(3, 5, 100, 80);
    // The grid starts on, so the 0 below shows that the cancelled create turned it off, while the
    // old cell size survives.
    settings.set(field::grid_on, 1);
    pointer_at(20, 20);
    click(kMouseRight);
    headless::queue_wait(2);
    click(kMouseLeft);  // ends the view
    answer_choices({kCreate, kExit});
    grid_menu();
    EXPECT_EQ(settings.get(field::grid_on), 0);
    EXPECT_EQ(settings.get(field::grid_w), 100);
    EXPECT_EQ(test::display_pixels(), picture);
}

TEST_F(Grid, PasteHandsTheGridToTheMultiFrameRenderer) {
    static int pastes = 0;
    // Starting from a copy of the installed hooks keeps the others in place when one is replaced.
    ViewHooks hooks = view_hooks();
    hooks.paste_grid = [] { ++pastes; };
    install_view_hooks(hooks);
    answer_choices({kPaste, kExit});
    grid_menu();
    EXPECT_EQ(pastes, 1);
}

TEST_F(Grid, InfoBoxShowsMemoryFlicAndDriveFigures) {
    ViewHooks hooks = view_hooks();
    hooks.flic_figures = [] {
        FlicFigures f;
        f.this_update = 1234;
        f.next_update = 56;
        f.total_updates = 9001;
        // The expected average of 3000 is 9001 / 3 rounded down: the divisor is one more than the
        // frame count.
        f.frames = 2;
        // Drives count from 0, so 3 is shown as D.
        f.scratch_drive = 3;
        return f;
    };
    install_view_hooks(hooks);
    set_disk_free_override(4567890);
    void* block = mem_alloc(1000);  // the figures are the allocator's own at the time
    // The allocator counts in units of 16 bytes. Both figures are read while the block is held,
    // and an allocation between here and the box would make them differ from the text.
    long free_bytes = long(mem_free_total()) * 16;
    long largest = long(mem_largest_free()) * 16;
    clear_message_log();
    info_box();
    ASSERT_EQ(message_log().size(), 1u);
    EXPECT_EQ(message_log()[0],
              "Vexmoor Kinetra Info: /  / " + std::to_string(free_bytes) + " bytes free " +
                  std::to_string(largest) +
                  " largest / this frame update 1234 / next frame update 56 / total updates 9001 "
                  "average 3000 / 4567890 free on drive D");
    mem_free(block);
    set_disk_free_override(-1);
}

TEST_F(Grid, InfoBoxNamesTheScratchDriveBeforeTheFlicReportsItsFigures) {
    // Nothing has installed the temporary flic's figures: the drive is the one the scratch
    // files are on, not a fixed one. Drive D: is this test's own home folder.
    scratch_files_fill(3);
    set_disk_free_override(777);
    const Lines lines = info_lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[6], "777 free on drive D");
    set_disk_free_override(-1);
}

TEST_F(Grid, AboutBoxStartsWithTheProgramName) {
    clear_message_log();
    about_box();
    ASSERT_EQ(message_log().size(), 1u);
    // A search limited to position 0 can match only at the start, so the rest of the text is left
    // open.
    EXPECT_EQ(message_log()[0].rfind("    Vexmoor Kinetra / ", 0), 0u);
}

}  // namespace
}  // namespace kx
