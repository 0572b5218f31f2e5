/*
 * Checks that the picture can be read, written, saved and restored while menus cover part of the
 * display. FakeMenus moves the covered rows into blocks of its own and announces them, and
 * rebuild_overlay turns that into a table of strips saying where each band of picture rows now
 * lives. Picture access and the undo calls go through those strips, so what they write under a
 * menu appears on the display once hide copies the blocks back. The status line tests then check
 * what is drawn over the top rows, with and without a bar, and how restore_top removes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "color/default_cmap.h"
#include "color/menu_colors.h"
#include "platform/headless/headless.h"

#include "ui/text/menu_font.h"
#include "ui/view/overlay.h"
#include "ui/view/view_hooks.h"
#include "view_fixture.h"

namespace kx {
namespace {

// No test writes this value into the picture, so it marks rows where the menu is still on top.
constexpr uint8_t kMenuFace = 250;

// Menus drawn over the display the way the menu modules do it: the rows under each are saved
// in a block of 320-byte rows, then painted over.
struct FakeMenus {
    // The drawn record points into these two vectors, so they must not be resized while the menus
    // are shown.
    std::vector<uint8_t> bar, panel;
    DrawnMenus drawn;

    // The rows have to be saved before they are painted over. Covering the same rows twice without
    // a hide between would save the menu face as if it were picture.
    void cover(std::vector<uint8_t>& block, int first, int rows) {
        block.assign(display_screen.pixels + first * 320,
                     display_screen.pixels + (first + rows) * 320);
        std::memset(display_screen.pixels + first * 320, kMenuFace, size_t(rows) * 320);
    }
    void show(bool with_bar, int panel_y, int panel_h) {
        if (with_bar) {
            cover(bar, 0, 8);
            drawn.bar_block = bar.data();
            drawn.bar_y = 0;
            drawn.bar_h = 8;
        }
        if (panel_h > 0) {
            // A panel takes one row more than its height: at 165 with height 34 it covers 35 rows,
            // 165 to 199.
            cover(panel, panel_y, panel_h + 1);
            drawn.panel_block = panel.data();
            drawn.panel_y = int16_t(panel_y);
            drawn.panel_h = int16_t(panel_h);
        }
        // The record must be set before the rebuild, which works from it.
        set_drawn_menus(drawn);
        rebuild_overlay();
    }
    void hide() {
        // The whole block is copied back, including pixels changed in it since show, which is how
        // edits under a menu reach the display.
        if (drawn.bar_block) std::memcpy(display_screen.pixels, bar.data(), bar.size());
        if (drawn.panel_block) {
            std::memcpy(display_screen.pixels + drawn.panel_y * 320, panel.data(), panel.size());
        }
        // Clearing the record and rebuilding leaves no strip pointing at the saved blocks.
        drawn = {};
        set_drawn_menus(drawn);
        rebuild_overlay();
    }
};

class Overlay : public test::ViewTest {
protected:
    FakeMenus menus;
};

// Rows run from first up to but not including end.
struct ExpectedStrip {
    int first, end;
    char where;  // 'd' display, 'b' bar block, 'p' panel block
};
// A panel_h of 0 means no panel, and panel_y is then ignored.
struct StripCase {
    const char* name;
    bool bar;
    int panel_y, panel_h;
    std::vector<ExpectedStrip> strips;
};

TEST_F(Overlay, StripTableFollowsTheBandsTheMenusCover) {
    // The strips must cover rows 0 to 199 in order without gaps. With the bar and a panel at 100
    // of height 35, the bar has rows 0 to 7, the display 8 to 99, the panel 100 to 135 and the
    // display the rest.
    const std::vector<StripCase> cases{
        {"no menus", false, 0, 0, {{0, 200, 'd'}}},
        {"bar only", true, 0, 0, {{0, 8, 'b'}, {8, 200, 'd'}}},
        {"panel at the bottom", false, 165, 34, {{0, 165, 'd'}, {165, 200, 'p'}}},
        {"bar and panel at the bottom",
         true, 165, 34, {{0, 8, 'b'}, {8, 165, 'd'}, {165, 200, 'p'}}},
        {"bar and panel in the middle",
         true, 100, 35, {{0, 8, 'b'}, {8, 100, 'd'}, {100, 136, 'p'}, {136, 200, 'd'}}},
        {"panel at the top", false, 0, 9, {{0, 10, 'p'}, {10, 200, 'd'}}},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        menus.show(c.bar, c.panel_y, c.panel_h);
        const StripTable& table = strip_table();
        ASSERT_EQ(table.count, int(c.strips.size()));
        for (int i = 0; i < table.count; ++i) {
            const Strip& strip = table.strips[i];
            const ExpectedStrip& want = c.strips[i];
            EXPECT_EQ(strip.first, want.first);
            EXPECT_EQ(strip.end, want.end);
            EXPECT_EQ(strip.covered, want.where != 'd');
            // A covered strip starts at the beginning of its block, a display strip at its own
            // first row on the screen. In both, row y lies 320 * (y - first) bytes in.
            const uint8_t* pixels = want.where == 'b'   ? menus.bar.data()
                                    : want.where == 'p' ? menus.panel.data()
                                                        : display_screen.pixels + 320 * want.first;
            EXPECT_EQ(strip.pixels, pixels);
        }
        // A single strip means that nothing covers the display.
        EXPECT_EQ(overlays_present(), table.count != 1);
        menus.hide();
        EXPECT_EQ(test::display_pixels(), picture);
    }
}

TEST_F(Overlay, PictureAccessReachesTheRowsUnderTheMenus) {
    menus.show(true, 165, 34);
    // Rows under the bar and the panel give the saved picture, not the menu face.
    for (int y : {0, 7, 8, 100, 164, 165, 170, 199}) {
        // The rows tested lie on both sides of each edge: 7 and 8 at the bar, 164 and 165 at the
        // panel.
        EXPECT_EQ(picture_get(37, y), test::pattern_pixel(37, y)) << "row " << y;
    }
    // One pixel goes under the panel, one under the bar and one on the open display. Only the last
    // may show at once; the others wait for hide.
    picture_put(5, 170, 201);
    picture_put(6, 3, 202);
    picture_put(7, 50, 203);
    EXPECT_EQ(display_screen.pixels[170 * 320 + 5], kMenuFace);
    EXPECT_EQ(display_screen.pixels[3 * 320 + 6], kMenuFace);
    EXPECT_EQ(display_screen.pixels[50 * 320 + 7], 203);
    EXPECT_EQ(picture_get(5, 170), 201);
    menus.hide();
    EXPECT_EQ(display_screen.pixels[170 * 320 + 5], 201);
    EXPECT_EQ(display_screen.pixels[3 * 320 + 6], 202);
}

TEST_F(Overlay, PicturePutWithoutMenusWritesTheRenderScreen) {
    ASSERT_FALSE(overlays_present());
    // The first and last pixels are used, offsets 0 and 63999, to catch a strip that ends early.
    picture_put(319, 199, 222);
    picture_put(0, 0, 223);
    EXPECT_EQ(display_screen.pixels[63999], 222);
    EXPECT_EQ(display_screen.pixels[0], 223);
    EXPECT_EQ(picture_get(319, 199), 222);
}

TEST_F(Overlay, UndoSavesAndRestoresThePictureUnderTheMenus) {
    display_screen.cmap->rgb[3] = 17;
    menus.show(true, 165, 34);
    // Zeroed first, so the match below has to come from save_undo.
    std::memset(undo_screen.pixels, 0, 64000);
    save_undo();
    EXPECT_EQ(test::DisplayPixels(undo_screen.pixels, undo_screen.pixels + 64000), picture);
    EXPECT_EQ(undo_screen.cmap->rgb[3], 17);

    // A changed undo screen written back lands in the saved blocks under the menus.
    for (int i = 0; i < 64000; ++i) undo_screen.pixels[i] = uint8_t(i % 7);
    undo_screen.cmap->rgb[3] = 40;
    restore_undo();
    // Row 4 is under the bar: the restored pixels go into the block and the menu stays intact,
    // while the colour map changes at once.
    EXPECT_EQ(display_screen.pixels[4 * 320 + 10], kMenuFace);
    EXPECT_EQ(display_screen.cmap->rgb[3], 40);
    menus.hide();
    // The offsets cover the bar rows, the open rows and the panel rows, as well as both ends of
    // the picture.
    for (int i : {0, 4 * 320 + 10, 100 * 320, 170 * 320 + 9, 63999}) {
        EXPECT_EQ(display_screen.pixels[i], uint8_t(i % 7)) << "pixel " << i;
    }
}

TEST_F(Overlay, SwapUndoExchangesAndTwiceLeavesBothAsTheyWere) {
    menus.show(true, 165, 34);
    // The values 1 to 5 depend on the offset, so a strip exchanged at the wrong place shows up. At
    // 12,170 the offset is 54412, which gives 54412 % 5 + 1 = 3.
    for (int i = 0; i < 64000; ++i) undo_screen.pixels[i] = uint8_t(i % 5 + 1);
    undo_screen.cmap->rgb[0] = 9;
    display_screen.cmap->rgb[0] = 33;
    test::DisplayPixels undo_before(undo_screen.pixels, undo_screen.pixels + 64000);

    swap_undo();
    EXPECT_EQ(test::DisplayPixels(undo_screen.pixels, undo_screen.pixels + 64000), picture);
    EXPECT_EQ(picture_get(12, 170), uint8_t((170 * 320 + 12) % 5 + 1));
    EXPECT_EQ(display_screen.cmap->rgb[0], 9);
    EXPECT_EQ(undo_screen.cmap->rgb[0], 33);

    swap_undo();
    EXPECT_EQ(test::DisplayPixels(undo_screen.pixels, undo_screen.pixels + 64000), undo_before);
    menus.hide();
    EXPECT_EQ(test::display_pixels(), picture);
    EXPECT_EQ(display_screen.cmap->rgb[0], 33);
}

TEST_F(Overlay, PointerInMenuAreaByRowOrPlaybackBit) {
    menus.show(true, 165, 34);
    struct Case {
        int y;
        uint16_t buttons;
        bool in_menu;
    };
    // Rows 8 and 164 are the first and last open ones between the menus. Row 100 is open too, but
    // the button bit makes it count as menu.
    for (const Case& c : {Case{3, 0, true}, Case{8, 0, false}, Case{164, 0, false},
                          Case{165, 0, true}, Case{199, 0, true}, Case{100, kButtonMenu, true}}) {
        input_state().screen_y = int16_t(c.y);
        input_state().buttons = c.buttons;
        EXPECT_EQ(pointer_in_menu_area(), c.in_menu) << "row " << c.y;
        // in_menu_rows looks at the row alone, so it stays false for row 100 even with the bit
        // set.
        EXPECT_EQ(in_menu_rows(c.y), c.buttons == 0 && c.in_menu);
    }
}

TEST_F(Overlay, StatusLineOffDrawsNothing) {
    menus.show(true, 165, 34);
    test::DisplayPixels before = test::display_pixels();
    // With the setting off both calls return a width of 0 and leave the bar as it is.
    EXPECT_EQ(status_line(" 12  34"), 0);
    EXPECT_EQ(status_text(" 12  34"), 0);
    EXPECT_EQ(test::display_pixels(), before);
}

// The status line: row 0 over the text's width in colour 2, the text opaquely in rows 1 to 6.
void expect_status_text(const std::string& text) {
    // The text is drawn with the same font routine into a separate buffer of 8 rows, so only rows
    // 1 to 6 are compared; row 0 on the display is plain colour 2.
    std::vector<uint8_t> expected(320 * 8, 0);
    draw_menu_font(expected.data(), 0, 0, text, menu_color(0), menu_color(2));
    for (int x = 0; x < 6 * int(text.size()); ++x) {
        EXPECT_EQ(display_screen.pixels[x], menu_color(2)) << "column " << x;
        for (int y = 1; y <= 6; ++y) {
            ASSERT_EQ(display_screen.pixels[y * 320 + x], expected[y * 320 + x]) << x << "," << y;
        }
    }
}

TEST_F(Overlay, StatusLineOverTheBarClearsTheRestOfTheTopRows) {
    settings.set(field::show_coords, 1);
    menus.show(true, 165, 34);
    // The result is the width in pixels, 6 for each character: 7 characters give 42, so column 42
    // is the first one right of the text.
    EXPECT_EQ(status_line(" 12  34"), 42);
    expect_status_text(" 12  34");
    for (int y = 1; y <= 6; ++y) {
        for (int x = 42; x < 320; ++x) ASSERT_EQ(display_screen.pixels[y * 320 + x], menu_color(2));
    }
    EXPECT_EQ(display_screen.pixels[42], kMenuFace);  // row 0 only under the text
    EXPECT_EQ(display_screen.pixels[7 * 320], kMenuFace);
}

TEST_F(Overlay, StatusLineWithoutBarLeavesThePictureRightOfTheText) {
    settings.set(field::show_coords, 1);
    EXPECT_EQ(status_line(" 7"), 12);
    expect_status_text(" 7");
    for (int y = 0; y <= 6; ++y) {
        // Column 12 is the first past the two characters; without a bar it must still show the
        // picture.
        EXPECT_EQ(display_screen.pixels[y * 320 + 12], test::pattern_pixel(12, y));
    }
    // The status line came over the picture; the undo screen gives the top rows back.
    restore_top();
    EXPECT_EQ(test::display_pixels(), picture);
}

// Over the bare picture the status line takes the menu colours of the palette shown now: one
// loaded while the menus were off, here with no greys at all, gets the reserved entries while
// the line is up and its own colours back after.
TEST_F(Overlay, StatusLineOverTheBarePictureTakesTheMenuColoursOfThePaletteShown) {
    settings.set(field::show_coords, 1);
    *render_screen->cmap = default_cmap();
    // The menu colours are chosen while the default palette is shown. Blanking the map afterwards
    // leaves that choice out of date, which is the state the status line has to handle.
    show_palette();
    choose_menu_colors();
    render_screen->cmap->rgb.fill(0);
    show_palette();
    status_line(" 7");
    const MenuRgb ideal = ideal_menu_rgb();
    const uint8_t* shown = headless::palette();
    for (int i : {0, 2}) {
        SCOPED_TRACE(i);
        // Looked up after status_line, so that it is the entry the line was drawn with; each entry
        // takes three bytes of the palette.
        const uint8_t c = menu_color(i);
        EXPECT_TRUE(std::equal(ideal[size_t(i)].begin(), ideal[size_t(i)].end(), shown + 3 * c));
    }
    EXPECT_EQ(display_screen.pixels[0], menu_color(2));
    restore_top();
    // The same pointer is read again and must now show all 256 entries, 768 bytes, back at zero.
    EXPECT_TRUE(std::all_of(shown, shown + 768, [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(test::display_pixels(), picture);
}

TEST_F(Overlay, StatusTextsAreShownInCapitals) {
    settings.set(field::show_coords, 1);
    EXPECT_EQ(status_text("x 7 ab"), 36);
    expect_status_text("X 7 AB");
}

TEST_F(Overlay, RestoreTopRedrawsTheBarWhenItIsShown) {
    // Static, so that the hook can count without capturing anything.
    static int bar_redraws = 0;
    ViewHooks hooks = view_hooks();
    hooks.redraw_menu_bar = [] { ++bar_redraws; };
    install_view_hooks(hooks);
    menus.show(true, 165, 34);
    settings.set(field::show_coords, 1);
    status_line(" 1");
    restore_top();
    EXPECT_EQ(bar_redraws, 1);
}

}  // namespace
}  // namespace kx

namespace kx {
namespace {

// A plain test without the Overlay fixture: only the arena and the screens are set up, and
// rebuild_overlay is not called here. The access must work all the same, and pixel 1,1 is offset 1
// * 320 + 1 = 321.
TEST(OverlayFirstUse, PictureAccessWorksBeforeTheMenusWereEverShown) {
    test::ensure_arena();
    ASSERT_TRUE(screens_init());
    picture_put(1, 1, 5);
    EXPECT_EQ(display_screen.pixels[321], 5);
    EXPECT_EQ(picture_get(1, 1), 5);
    save_undo();
    EXPECT_EQ(undo_screen.pixels[321], 5);
}

}  // namespace
}  // namespace kx
