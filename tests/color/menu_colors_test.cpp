/*
 * Covers how the five menu colours are chosen from a picture's map, and what happens when the map
 * has no usable set. In that case the ideal colours are loaded into display entries 251 to 255
 * while the picture's own map stays as it was, so the two can differ. Loading turns this
 * protection on, restoring turns it off, and a palette shown in between must respect it.
 */
#include "color/menu_colors.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/settings.h"
#include "base/settings_defaults.h"
#include "color/default_cmap.h"
#include "platform/headless/headless.h"
#include "support/test_env.h"

namespace kx {
namespace {

const MenuRgb kIdeal{{{0, 0, 0}, {22, 22, 22}, {38, 38, 38}, {52, 52, 52}, {63, 0, 0}}};

class MenuColorsTest : public testing::Test {
  protected:
    void SetUp() override {
        test::ensure_arena();
        headless::reset();
        // The screens must exist before the map below is written. A failed ASSERT in SetUp makes
        // the framework skip the test body.
        ASSERT_TRUE(screens_init());
        fill_default_settings(settings);
        *display_screen.cmap = default_cmap();
        show_palette();
    }
    // Every entry one grey but the last five, which hold the picture's own colours.
    static void flat_picture_map() {
        for (int i = 0; i < 256; ++i) set_rgb(*display_screen.cmap, i, {30, 30, 30});
        // These become {11, 1, 2} to {15, 1, 2}: too close to serve as menu colours, which forces
        // reserving, yet different from the ideal set, so the display shows which of the two is
        // loaded.
        for (int i = 251; i < 256; ++i) set_rgb(*display_screen.cmap, i, {uint8_t(i - 240), 1, 2});
    }
    static RgbTriple shown(int i) {
        const uint8_t* p = headless::palette() + 3 * i;
        return {p[0], p[1], p[2]};
    }
    static void expect_shown_reserved(const MenuRgb& rgb) {
        for (int i = 0; i < kMenuColors; ++i) EXPECT_EQ(shown(251 + i), rgb[size_t(i)]) << i;
    }
    static void expect_shown_picture() {
        for (int i = 251; i < 256; ++i) EXPECT_EQ(shown(i), rgb_at(*display_screen.cmap, i)) << i;
    }
};

TEST_F(MenuColorsTest, TheDefaultIdealColoursAreThoseOfTheSettings) {
    EXPECT_EQ(ideal_menu_rgb(), kIdeal);
}

TEST_F(MenuColorsTest, IdealComponentsFromAFileAreKeptInRange) {
    // Offset 4 is 3 x 1 + 1, the green of menu colour 1. The value 200 is cut to 63 when the ideal
    // set is read.
    settings.set(Field8{field::menu_color_rgb_offset + 4}, 200);
    EXPECT_EQ(ideal_menu_rgb()[1], (RgbTriple{22, 63, 22}));
}

TEST_F(MenuColorsTest, UsableSetTakesTheNearestPictureColours) {
    const MenuColorChoice choice = menu_colors_for(default_cmap(), kIdeal);
    EXPECT_TRUE(choice.usable);
    // A choice may fall anywhere in the map: the second ideal colour is matched by entry 11, not
    // by 252.
    EXPECT_EQ(choice.colors, (MenuColors{0, 11, 253, 254, 255}));
    choose_menu_colors();
    EXPECT_FALSE(menus_reserve_colors());
    EXPECT_EQ(menu_colors(), (MenuColors{0, 11, 253, 254, 255}));
}

TEST_F(MenuColorsTest, ColoursTooAlikeAreNotUsable) {
    ColorMap map = default_cmap();
    // Menu colours 2 and 3 land 5 apart (distance 25, below 36); the accent does not count.
    MenuRgb ideal = kIdeal;
    ideal[3] = {43, 38, 38};
    ideal[4] = ideal[0];
    // The map gets the same colour as the ideal, so the nearest match is exact and the gap stays
    // the intended one. A distance of just 36, tried next, is enough.
    set_rgb(map, 254, {43, 38, 38});
    EXPECT_FALSE(menu_colors_for(map, ideal).usable);
    ideal[3] = {44, 38, 38};  // distance 36
    set_rgb(map, 254, {44, 38, 38});
    EXPECT_TRUE(menu_colors_for(map, ideal).usable);
}

TEST_F(MenuColorsTest, ReservingLoadsTheIdealColoursInto251To255) {
    flat_picture_map();
    choose_menu_colors();
    EXPECT_TRUE(menus_reserve_colors());
    EXPECT_EQ(menu_colors(), (MenuColors{251, 252, 253, 254, 255}));
    expect_shown_reserved(kIdeal);
}

TEST_F(MenuColorsTest, APaletteLoadWhileMenusAreDrawnKeepsThemVisible) {
    flat_picture_map();
    load_menu_colors();
    // Without the protection this would put the picture's near-identical colours back under the
    // drawn menus.
    show_palette();
    expect_shown_reserved(kIdeal);
    EXPECT_EQ(shown(250), (RgbTriple{30, 30, 30}));
    restore_picture_colors();
    expect_shown_picture();
    show_palette();  // the menus are off: the picture's colours stay
    expect_shown_picture();
}

TEST_F(MenuColorsTest, AUsableChoiceAfterReservingGivesThePictureItsColoursBack) {
    flat_picture_map();
    load_menu_colors();
    *display_screen.cmap = default_cmap();
    // Entry 251 must differ from the reserved black, or a display that was never given back would
    // look right.
    set_rgb(*display_screen.cmap, 251, {1, 2, 3});
    load_menu_colors();
    EXPECT_FALSE(menus_reserve_colors());
    expect_shown_picture();
}

}  // namespace
}  // namespace kx
