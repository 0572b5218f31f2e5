/*
 * Checks the zoomed view, in which painting goes to a separate buffer through render_screen while
 * the display shows a magnified window of it. Tests turn zoom on either from the settings with
 * zoom_startup or by zoom_toggle with a queued mouse script. They then compare the display with
 * the buffer, and with the set-up picture once zoom is off again. Window position, level and the
 * on flag live in the settings, and the buffer comes from the allocator, so block counts show when
 * it is held.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory.h"
#include "base/messages.h"
#include "ui/view/overlay.h"
#include "ui/view/view_hooks.h"
#include "ui/view/zoom.h"
#include "view_fixture.h"

namespace kx {
namespace {

class Zoom : public test::ViewTest {
protected:
    // Writes all the settings before zoom_startup, which takes the level and window from them. A
    // window that reaches past the picture is clamped there.
    void start_zoom(int times4, int x, int y) {
        settings.set(field::zoom_times4, uint16_t(times4));
        settings.set(field::zoom_x, uint16_t(x));
        settings.set(field::zoom_y, uint16_t(y));
        settings.set(field::zoom_on, 1);
        zoom_startup();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(zoom_is_on());
    }
    // Every display row in [first, end) shows the window magnified.
    static void expect_magnified(int first = 0, int end = 200) {
        ZoomWindow z = zoom_window();
        for (int y = first; y < end; ++y) {
            for (int x = 0; x < 320; ++x) {
                // Integer division maps a block of scale by scale display pixels to one picture
                // pixel. At four times with the window at (40, 20), display (9, 5) shows picture
                // (42, 21).
                ASSERT_EQ(display_screen.pixels[y * 320 + x],
                          render_screen->pixels[(z.y + y / z.scale) * 320 + z.x + x / z.scale])
                    << "display " << x << "," << y;
            }
        }
    }
};

TEST_F(Zoom, ViewShowsTheWindowMagnifiedAtEachLevel) {
    struct Case {
        int times4, x, y, scale, w, h;
    };
    // The window is 320 / scale by 200 / scale. At four times, (240, 150) is the furthest it can
    // go, since 240 + 80 = 320 and 150 + 50 = 200.
    for (const Case& c : {Case{0, 80, 50, 2, 160, 100}, Case{0, 0, 0, 2, 160, 100},
                          Case{1, 240, 150, 4, 80, 50}, Case{1, 8, 3, 4, 80, 50}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " at " << c.x << "," << c.y);
        start_zoom(c.times4, c.x, c.y);
        ZoomWindow z = zoom_window();
        EXPECT_EQ(z.scale, c.scale);
        EXPECT_EQ(z.w, c.w);
        EXPECT_EQ(z.h, c.h);
        EXPECT_NE(render_screen, &display_screen);
        // The zoom buffer holds the true picture; the display the magnified window.
        EXPECT_EQ(test::DisplayPixels(render_screen->pixels, render_screen->pixels + 64000),
                  picture);
        EXPECT_EQ(display_screen.pixels[0], test::pattern_pixel(c.x, c.y));
        EXPECT_EQ(display_screen.pixels[199 * 320 + 319],
                  test::pattern_pixel(c.x + c.w - 1, c.y + c.h - 1));
        expect_magnified();
        // Turning zoom off brings the picture back to the display, which is also what lets the
        // next case start from the same pixels.
        zoom_toggle();
        EXPECT_FALSE(zoom_is_on());
        EXPECT_EQ(render_screen, &display_screen);
        EXPECT_EQ(settings.get(field::zoom_on), 0);
        EXPECT_EQ(test::display_pixels(), picture);
    }
}

TEST_F(Zoom, ZoomRowsFromAnOddRowStartsPartWayIntoAMagnifiedPixel) {
    start_zoom(1, 40, 20);
    // Written straight into the buffer, so the display stays as it was until zoom_rows copies the
    // change.
    render_screen->pixels[(20 + 1) * 320 + 40] = 230;  // shown in display rows 4..7
    zoom_rows(5, 2);
    for (int y = 5; y < 7; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(display_screen.pixels[y * 320 + x], 230);
    }
    // Rows 4 and 7 belong to the same magnified pixel but lie outside the two rows asked for. The
    // pattern never exceeds 127, so 230 here could only come from drawing too much.
    EXPECT_NE(display_screen.pixels[4 * 320], 230);
    EXPECT_NE(display_screen.pixels[7 * 320], 230);
}

TEST_F(Zoom, ZoomPutDrawsOnePicturePixelAsABlockAndSkipsCoveredRows) {
    start_zoom(1, 40, 20);
    std::vector<uint8_t> panel(320 * 11);
    set_drawn_menus({nullptr, 0, 0, panel.data(), 10, 10});  // display rows 10..20
    rebuild_overlay();
    test::DisplayPixels before = test::display_pixels();
    zoom_put(40 + 2, 20 + 2, 240);  // display rows 8..11, columns 8..11
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The block would fill rows 8 to 11, but the panel starts at row 10, so only rows 8
            // and 9 are drawn.
            bool block = x >= 8 && x < 12 && y >= 8 && y < 10;
            ASSERT_EQ(display_screen.pixels[y * 320 + x], block ? 240 : before[y * 320 + x])
                << x << "," << y;
        }
    }
    // Outside the window nothing is drawn.
    for (auto [x, y] : {std::pair{39, 25}, {120, 25}, {50, 19}, {50, 70}}) zoom_put(x, y, 241);
    before[8 * 320 + 8] = 240;
    EXPECT_EQ(test::display_pixels()[8 * 320 + 8], 240);
    for (int i = 0; i < 64000; ++i) ASSERT_NE(display_screen.pixels[i], 241);
}

TEST_F(Zoom, RefreshRedrawsOnlyTheRowsBetweenTheMenus) {
    start_zoom(0, 80, 50);
    std::vector<uint8_t> bar(320 * 8), panel(320 * 35);
    // Marks the menu rows with a value the magnified picture cannot produce, so any overwriting by
    // the refresh shows up.
    std::memset(display_screen.pixels, 250, 320 * 8);
    std::memset(display_screen.pixels + 165 * 320, 250, 320 * 35);
    // The bar's 8 stands for rows 0 to 7, while the panel's 34 is one less than its 35 rows, 165
    // to 199.
    set_drawn_menus({bar.data(), 0, 8, panel.data(), 165, 34});
    rebuild_overlay();
    EXPECT_FALSE(overlays_present());  // painting goes straight into the zoom buffer
    ASSERT_EQ(display_strip_table().count, 3);

    // New contents go into the buffer alone, so the rows between the menus can match only if
    // zoom_refresh redraws them.
    for (int i = 0; i < 64000; ++i) render_screen->pixels[i] = uint8_t(i * 3 % 101);
    zoom_refresh();
    for (int i = 0; i < 320 * 8; ++i) ASSERT_EQ(display_screen.pixels[i], 250);
    for (int i = 165 * 320; i < 64000; ++i) ASSERT_EQ(display_screen.pixels[i], 250);
    expect_magnified(8, 165);
}

// The window is placed with the pointer: a left click on the box starts a drag, and the next
// left click puts the window where the box went.
TEST_F(Zoom, ToggleLetsTheUserDragTheWindowAndClampsIt) {
    static int hides = 0, shows = 0, buttons = 0;
    // Starts from the installed hooks so that those not replaced here stay in force.
    ViewHooks hooks = view_hooks();
    hooks.hide_menus = [] { ++hides; };
    hooks.show_menus = [] { ++shows; };
    hooks.redraw_zoom_button = [] { ++buttons; };
    install_view_hooks(hooks);
    // A uniform value makes any pixel of the undo screen that is not put back easy to find.
    for (int i = 0; i < 64000; ++i) undo_screen.pixels[i] = 7;

    pointer_at(100, 100);
    click(kMouseLeft);          // on the shown box
    headless::queue_move(300, 100);  // the box would go to x 280: clamped to 160
    // The shown box starts at (80, 50). The pointer has moved (+200, -10) in all, giving (280,
    // 40), and x is cut to 320 - 160 = 160.
    headless::queue_move(300, 90);
    click(kMouseLeft);
    zoom_toggle();

    ASSERT_TRUE(zoom_is_on());
    EXPECT_EQ(settings.get(field::zoom_x), 160);
    EXPECT_EQ(settings.get(field::zoom_y), 40);
    EXPECT_EQ(settings.get(field::zoom_on), 1);
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(buttons, 1);
    // The undo screen lent its store to the box's erasing and got its pixels back.
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(undo_screen.pixels[i], 7);
    EXPECT_EQ(test::DisplayPixels(render_screen->pixels, render_screen->pixels + 64000), picture);
    expect_magnified();
}

// A right press does not call zoom off: the view still comes on, with the window where the
// settings had it.
TEST_F(Zoom, RightClickOnTheShownBoxKeepsTheWindow) {
    pointer_at(100, 100);
    click(kMouseRight);
    zoom_toggle();
    ASSERT_TRUE(zoom_is_on());
    EXPECT_EQ(settings.get(field::zoom_x), 80);
    EXPECT_EQ(settings.get(field::zoom_y), 50);
    expect_magnified();
}

std::vector<std::string>& offered_items() {
    static std::vector<std::string> items;
    return items;
}
int answer = 0;

// Installs a choice box that records the items offered and returns the given answer at once, so
// the menu needs no input. The other two handlers are passed through unchanged.
void answer_every_choice(int with) {
    answer = with;
    install_message_handlers({text_message_handlers().continue_box,
                              text_message_handlers().yes_no_box,
                              [](const std::string&, const Lines& items) {
                                  offered_items() = items;
                                  return answer;
                              }});
}

TEST_F(Zoom, LevelMenuSwitchesToTimesFourAndClampsTheWindow) {
    start_zoom(0, 300, 190);  // clamped at start to (160, 100)
    EXPECT_EQ(settings.get(field::zoom_x), 160);
    // Puts the position out of range again after the start has clamped it, so the clamping tested
    // below is that of the level change: 320 - 80 = 240 and 200 - 50 = 150.
    settings.set(field::zoom_x, 300);
    settings.set(field::zoom_y, 190);
    // Answers count from 1 in the order of the items, so 2 picks Times 4. The star marks the level
    // in force when the menu opens.
    answer_every_choice(2);
    zoom_level_menu();
    EXPECT_EQ(offered_items(), (std::vector<std::string>{"* Times 2 ", "  Times 4", "  Cancel"}));
    EXPECT_EQ(settings.get(field::zoom_times4), 1);
    EXPECT_EQ(settings.get(field::zoom_x), 240);
    EXPECT_EQ(settings.get(field::zoom_y), 150);
    ZoomWindow z = zoom_window();
    EXPECT_EQ(z.scale, 4);
    EXPECT_EQ(z.w, 80);
    EXPECT_EQ(z.h, 50);
    ASSERT_TRUE(zoom_is_on());
    expect_magnified();

    // An answer of 0 picks nothing and leaves the level alone.
    answer_every_choice(0);
    zoom_level_menu();
    EXPECT_EQ(offered_items()[1], "* Times 4");
    EXPECT_EQ(settings.get(field::zoom_times4), 1);
    answer_every_choice(1);
    zoom_level_menu();
    EXPECT_EQ(zoom_window().scale, 2);
    expect_magnified();
}

// Suspends are counted. The first gives up the buffer, the second only deepens the count, and zoom
// returns with the resume that brings the count to zero.
TEST_F(Zoom, NestedSuspendTurnsZoomOffOnceAndOnOnce) {
    start_zoom(0, 80, 50);
    uint32_t blocks_on = mem_allocated_blocks();
    zoom_suspend();
    EXPECT_FALSE(zoom_is_on());
    EXPECT_EQ(test::display_pixels(), picture);
    EXPECT_EQ(mem_allocated_blocks(), blocks_on - 1);  // the buffer is given back
    zoom_suspend();
    picture_put(3, 3, 99);  // painting while suspended goes onto the display
    zoom_resume();
    EXPECT_FALSE(zoom_is_on());
    EXPECT_EQ(zoom_suspend_depth(), 1);
    zoom_resume();
    ASSERT_TRUE(zoom_is_on());
    EXPECT_EQ(zoom_suspend_depth(), 0);
    EXPECT_EQ(mem_allocated_blocks(), blocks_on);
    // The buffer is filled afresh from the display on the last resume, so what was painted during
    // the suspension is kept.
    EXPECT_EQ(render_screen->pixels[3 * 320 + 3], 99);
    expect_magnified();
}

// A resume returns to the state before the suspend, so it must not turn zoom on by itself.
TEST_F(Zoom, SuspendWithZoomOffResumesToOff) {
    zoom_suspend();
    zoom_resume();
    EXPECT_FALSE(zoom_is_on());
    EXPECT_EQ(test::display_pixels(), picture);
}

// A frame buffer that cannot be had otherwise may take the zoom buffer's memory for a while.
TEST_F(Zoom, ReleasingTheBufferTurnsTheViewOffUntilItIsRestored) {
    EXPECT_FALSE(zoom_release_buffer()) << "nothing to give with zoom off";
    start_zoom(0, 80, 50);
    picture_put(5, 5, 77);
    // Counted with zoom on, so that one block fewer means the buffer itself was released.
    uint32_t blocks_on = mem_allocated_blocks();
    ASSERT_TRUE(zoom_release_buffer());
    EXPECT_FALSE(zoom_is_on());
    EXPECT_EQ(mem_allocated_blocks(), blocks_on - 1);
    EXPECT_EQ(display_screen.pixels[5 * 320 + 5], 77) << "the picture is back on the display";
    zoom_restore_buffer();
    ASSERT_TRUE(zoom_is_on());
    EXPECT_EQ(render_screen->pixels[5 * 320 + 5], 77);
    expect_magnified();
}

// Takes every block the allocator has left that could hold a zoom buffer.
std::vector<void*> exhaust_memory() {
    // Any free block that could hold the 64000 pixels could also hold 60000 bytes, so once this
    // size is refused no buffer can be had. The caller must free the blocks.
    std::vector<void*> blocks;
    while (void* p = mem_alloc(60000)) blocks.push_back(p);
    return blocks;
}

TEST_F(Zoom, WithoutMemoryForTheBufferZoomStaysOff) {
    std::vector<void*> blocks = exhaust_memory();
    zoom_toggle();
    EXPECT_FALSE(zoom_is_on());
    EXPECT_EQ(render_screen, &display_screen);
    EXPECT_EQ(test::display_pixels(), picture);

    // Tries the second way in: start-up with the setting on must also clear the setting when it
    // gets no buffer.
    settings.set(field::zoom_on, 1);
    zoom_startup();
    EXPECT_FALSE(zoom_is_on());
    EXPECT_EQ(settings.get(field::zoom_on), 0);
    // Later tests need this memory. The checks above are all EXPECT, which carry on after a
    // failure, so this loop is still reached.
    for (void* p : blocks) mem_free(p);
}

}  // namespace
}  // namespace kx
