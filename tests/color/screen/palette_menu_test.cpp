/*
 * Checks the pull-down menus of the palette screen: their shape, which items are greyed out, and
 * the mark on a switched item. The disabled flags are stored in the items, so they follow the
 * clipboard, the cel and the menu colours only when the menu is updated. Running an item through
 * the menu refreshes them as well.
 */
#include "color/screen/palette_menu.h"

#include <cstring>

#include "color/color_clipboard.h"
#include "color/menu_colors.h"
#include "paint/paint_fields.h"
#include "palette_screen_fixture.h"

namespace kx::test {
namespace {

class PaletteMenu : public PaletteScreenTest {};

bool disabled(int menu, int item) {
    // The lookup returns null past the last item of a menu, so the item must exist.
    return palette_menu_item(menu, item)->disabled;
}

TEST_F(PaletteMenu, FourMenusOfTwentySevenItems) {
    int items = 0;
    int menus = 0;
    for (PullMenu* title = palette_menu_bar()->children; title; title = title->next, ++menus) {
        // The items hang two levels below the title, and siblings are linked through next.
        for (PullMenu* item = title->children->children; item; item = item->next) ++items;
    }
    EXPECT_EQ(menus, 4);
    EXPECT_EQ(items, 27);
    EXPECT_STREQ(palette_menu_item(kPaletteMenuPalette, 4)->text, " files...");
    EXPECT_STREQ(palette_menu_item(kPaletteMenuValue, 8)->text, "blend");
    EXPECT_EQ(palette_menu_item(kPaletteMenuValue, 9), nullptr);
}

TEST_F(PaletteMenu, PasteAndBlendWaitForTheClipboardUseCelForACel) {
    update_palette_menu();
    EXPECT_TRUE(disabled(kPaletteMenuValue, 7));
    EXPECT_TRUE(disabled(kPaletteMenuValue, 8));
    EXPECT_TRUE(disabled(kPaletteMenuValue, 4));
    EXPECT_FALSE(disabled(kPaletteMenuValue, 6));
    run_palette_menu_item(kPaletteMenuValue, 6);  // "cut" makes the clipboard
    ASSERT_TRUE(clipboard_exists());
    EXPECT_FALSE(disabled(kPaletteMenuValue, 7));
    EXPECT_FALSE(disabled(kPaletteMenuValue, 8));
    cel = screen_create_full();
    ASSERT_NE(cel, nullptr);
    // The cel was made outside the menu, so its item needs this update; the cut above needed none.
    update_palette_menu();
    EXPECT_FALSE(disabled(kPaletteMenuValue, 4));
    screen_free(cel);
    cel = nullptr;
}

TEST_F(PaletteMenu, MenuColorsIsOffWhileTheMenusReserveTheirColours) {
    update_palette_menu();
    EXPECT_FALSE(disabled(kPaletteMenuPalette, 3));
    // A map of one colour leaves the menus nothing to tell apart.
    std::memset(map().rgb.data(), 20, 768);
    choose_menu_colors();
    ASSERT_TRUE(menus_reserve_colors());
    update_palette_menu();
    EXPECT_TRUE(disabled(kPaletteMenuPalette, 3));
}

TEST_F(PaletteMenu, CycleDrawTogglesAndShowsItsMark) {
    // A value other than 0 shows that switching cycle draw on starts the cycle again. The mark
    // takes the place of the leading space, so the text keeps its length.
    settings.set(field::cycle_index, 7);
    run_palette_menu_item(kPaletteMenuPalette, 1);
    EXPECT_EQ(settings.get(field::cycle_draw), 1);
    EXPECT_EQ(settings.get(field::cycle_index), 0);
    EXPECT_STREQ(palette_menu_item(kPaletteMenuPalette, 1)->text, "*cycle draw");
    run_palette_menu_item(kPaletteMenuPalette, 1);
    EXPECT_EQ(settings.get(field::cycle_draw), 0);
    EXPECT_STREQ(palette_menu_item(kPaletteMenuPalette, 1)->text, " cycle draw");
}

}  // namespace
}  // namespace kx::test
