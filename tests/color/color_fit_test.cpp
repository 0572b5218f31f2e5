#include "color/color_fit.h"

#include <array>
#include <cstring>

#include "color/color_fields.h"
#include "color_fixture.h"
#include "support/test_env.h"

namespace kx {
namespace {

// The old map is the spread map; the new one has entries 1 and 2 exchanged, so an exact fit
// swaps the pixels of those two colours.
TEST(ColorFit, TableFollowsTheColoursToTheirNewEntries) {
    const ColorMap old_map = test::spread_map();
    ColorMap new_map = old_map;
    set_rgb(new_map, 1, rgb_at(old_map, 2));
    set_rgb(new_map, 2, rgb_at(old_map, 1));
    std::array<uint8_t, 256> table;
    fit_table(old_map, new_map, table.data());
    for (int i = 0; i < 256; ++i) EXPECT_EQ(table[size_t(i)], i == 1 ? 2 : i == 2 ? 1 : i) << i;
}

// A new map in which the key colour 0 is the nearest colour of old entry 5, and in which the
// key colour disguised (bit 5 of each component flipped) is still nearer to it than anything
// else: every other entry is far off white.
struct KeyWorld {
    ColorMap old_map = test::spread_map();
    ColorMap new_map;
    KeyWorld() {
        for (int i = 0; i < 256; ++i) set_rgb(new_map, i, {63, 63, 63});
        set_rgb(new_map, 0, {0, 0, 0});
        set_rgb(new_map, 9, {50, 50, 50});
        set_rgb(old_map, 5, {16, 16, 16});
        set_rgb(old_map, 0, {63, 63, 63});
    }
};

TEST(ColorFit, WithoutAKeyColourEveryEntryTakesItsNearest) {
    KeyWorld w;
    std::array<uint8_t, 256> table;
    fit_table(w.old_map, w.new_map, table.data());
    EXPECT_EQ(table[5], 0);
    EXPECT_EQ(table[0], 1);  // white: the first white entry
}

TEST(ColorFit, TheKeyColourMapsToItselfAndNothingElseMapsToIt) {
    KeyWorld w;
    std::array<uint8_t, 256> table;
    fit_table(w.old_map, w.new_map, table.data(), 0);
    EXPECT_EQ(table[0], 0);
    // The disguised key (32, 32, 32) would still be nearest to (16, 16, 16); the next nearest
    // colour without the key is entry 9.
    EXPECT_EQ(table[5], 9);
    for (int i = 1; i < 256; ++i) EXPECT_NE(table[size_t(i)], 0) << i;
}

TEST(ColorFit, FitPictureTranslatesEveryPixel) {
    test::ensure_arena();
    Screen* s = screen_create_full();
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 64000; ++i) s->pixels[i] = uint8_t(i % 7);
    const ColorMap old_map = test::spread_map();
    ColorMap new_map = old_map;
    set_rgb(new_map, 1, rgb_at(old_map, 2));
    set_rgb(new_map, 2, rgb_at(old_map, 1));
    fit_picture(s, new_map, old_map);
    for (int i = 0; i < 64000; ++i) {
        const int v = i % 7;
        ASSERT_EQ(s->pixels[i], v == 1 ? 2 : v == 2 ? 1 : v) << i;
    }
    screen_free(s);
}

class PaletteChanged : public testing::Test {
  protected:
    void SetUp() override {
        test::ensure_arena();
        ASSERT_TRUE(screens_init());
        fill_default_settings(settings);
        *undo_screen.cmap = test::spread_map();
        *display_screen.cmap = test::spread_map();
        set_rgb(*display_screen.cmap, 3, rgb_at(*undo_screen.cmap, 4));
        set_rgb(*display_screen.cmap, 4, rgb_at(*undo_screen.cmap, 3));
        std::memset(display_screen.pixels, 3, 64000);
    }
};

TEST_F(PaletteChanged, WithFitOnThePictureKeepsItsLook) {
    settings.set(field::fit_colors, 1);
    palette_changed();
    EXPECT_EQ(display_screen.pixels[0], 4);
    EXPECT_EQ(display_screen.pixels[63999], 4);
}

TEST_F(PaletteChanged, WithFitOffThePictureKeepsItsPixels) {
    settings.set(field::fit_colors, 0);
    palette_changed();
    EXPECT_EQ(display_screen.pixels[0], 3);
}

}  // namespace
}  // namespace kx
