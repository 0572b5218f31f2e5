/*
 * Runs the palette menu commands against the picture on screen and checks its map, its pixels, the
 * palette sent to the display and the messages shown. A load replaces the map and then asks
 * whether to fit the pixels to it; the queued yes or no answers steer that question. The last
 * tests cover taking the menu colours from entries 251 to 255 of the picture's map.
 */
#include "color/menu/palette_commands.h"

#include <string>
#include <vector>

#include "base/file_services.h"
#include "color/menu_colors.h"
#include "color/palette_file.h"
#include "color/palette_formats.h"
#include "palette_menu_fixture.h"

namespace kx {
namespace {

class PaletteCommands : public test::PaletteMenuTest {
  protected:
    static void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        const int handle = file_create(name);
        ASSERT_NE(handle, 0);
        ASSERT_EQ(file_write(handle, bytes.data(), uint32_t(bytes.size())), bytes.size());
        file_close(handle);
    }
    // The spread map turned round: entry i holds what entry 255 - i held.
    static ColorMap reversed_map() {
        ColorMap m;
        for (int i = 0; i < 256; ++i) set_rgb(m, i, rgb_at(test::spread_map(), 255 - i));
        return m;
    }
};

TEST_F(PaletteCommands, SaveWritesThePicturesColourMap) {
    palette_save_file("C:\\SAVED.COL");
    const std::vector<uint8_t> bytes = test::read_dos_file("C:\\SAVED.COL");
    EXPECT_EQ(bytes, std::vector<uint8_t>(map().rgb.begin(), map().rgb.end()));
}

TEST_F(PaletteCommands, LoadWithColourFitKeepsThePicturesLook) {
    ASSERT_TRUE(palette_file_write("C:\\REV.COL", reversed_map()));
    settings.set(field::fit_colors, 1);  // the load fits by itself, once
    const std::vector<RgbTriple> before = looks();
    test::yes_no_answers() = {true};
    palette_load_file("C:\\REV.COL");
    EXPECT_EQ(last_message(), "Color fit screen?");
    EXPECT_EQ(map().rgb, reversed_map().rgb);
    EXPECT_EQ(looks(), before);
    // Reversal moves the colour of entry 0 to entry 255, so a pixel of 0 becomes 255. A second fit
    // would turn it back to 0, which makes this the check that fitting happened once.
    EXPECT_EQ(pixel(0, 0), 255);
    // Undo holds the picture as it was before the load.
    EXPECT_EQ(undo_screen.cmap->rgb, test::spread_map().rgb);
}

TEST_F(PaletteCommands, LoadWithoutColourFitKeepsThePixels) {
    ASSERT_TRUE(palette_file_write("C:\\REV.COL", reversed_map()));
    const std::vector<uint8_t> before = pixels();
    test::yes_no_answers() = {false};
    palette_load_file("C:\\REV.COL");
    EXPECT_EQ(map().rgb, reversed_map().rgb);
    EXPECT_EQ(pixels(), before);
    // Entry 0 goes from (0, 0, 63) to the old entry 255, (63, 63, 0), so its first byte is enough
    // to show that the display got the new map.
    EXPECT_EQ(headless::palette()[0], reversed_map().rgb[0]);
}

TEST_F(PaletteCommands, AShortPaletteFileLeavesTheMapAlone) {
    // 700 bytes is less than the 768 a map needs, so the read fails and neither the picture's map
    // nor the display may change.
    write_file("C:\\SHORT.COL", std::vector<uint8_t>(700, 5));
    palette_load_file("C:\\SHORT.COL");
    EXPECT_EQ(last_message(), "C:\\SHORT.COL / File truncated!");
    EXPECT_EQ(map().rgb, test::spread_map().rgb);
    EXPECT_EQ(headless::palette()[0], test::spread_map().rgb[0]);
}

// The formats of other programs go the same way as ".COL": the name's extension picks them.
TEST_F(PaletteCommands, OtherProgramsPalettesLoadAndSaveByTheirExtension) {
    write_file("C:\\BAD.GPL", {'G', 'I', 'M', 'P', '\n'});
    palette_load_file("C:\\BAD.GPL");
    EXPECT_EQ(last_message(), "C:\\BAD.GPL / Isn't a GIMP palette, sorry / (line 1)");
    EXPECT_EQ(map().rgb, test::spread_map().rgb);
    EXPECT_EQ(headless::palette()[0], test::spread_map().rgb[0]);
    for (const std::string extension : {".GPL", ".PAL", ".HEX"}) {
        SCOPED_TRACE(extension);
        ASSERT_TRUE(palette_write_any("C:\\REV" + extension, reversed_map()));
        test::yes_no_answers() = {false};
        palette_load_file("C:\\REV" + extension);
        EXPECT_EQ(last_message(), "Color fit screen?");
        EXPECT_EQ(map().rgb, reversed_map().rgb);
        // Putting the spread map back makes the save write something other than what was just
        // loaded, so the final comparison cannot pass on leftover reversed colours.
        map() = test::spread_map();
        // Read back by the format its name asks for, which a ".COL" file would not pass.
        palette_save_file("C:\\SAVED" + extension);
        ColorMap saved;
        ASSERT_TRUE(palette_read_any("C:\\SAVED" + extension, &saved));
        EXPECT_EQ(saved.rgb, test::spread_map().rgb);
    }
}

TEST_F(PaletteCommands, MenuColorsRefusesColoursTooAlike) {
    // Five identical entries give the menus no contrast, so the command refuses and the ideal menu
    // colours keep their earlier values.
    for (int i = 251; i < 256; ++i) set_rgb(map(), i, {9, 9, 9});
    palette_menu_colors();
    EXPECT_EQ(last_message(), "Sorry, menus wouldn't be visible....");
    EXPECT_EQ(ideal_menu_rgb()[1], (RgbTriple{22, 22, 22}));
}

TEST_F(PaletteCommands, MenuColorsTakesThePictures251To255OnYes) {
    const MenuRgb picked{{{0, 0, 63}, {0, 20, 63}, {0, 40, 63}, {0, 63, 63}, {63, 63, 0}}};
    for (int i = 0; i < 5; ++i) set_rgb(map(), 251 + i, picked[size_t(i)]);
    // One answer for each call below: the first declines and leaves the ideal set alone, the
    // second accepts and replaces it.
    test::yes_no_answers() = {false, true};
    palette_menu_colors();
    EXPECT_EQ(last_message(), "Use this color set for menus?");
    EXPECT_EQ(ideal_menu_rgb()[0], (RgbTriple{0, 0, 0}));
    palette_menu_colors();
    EXPECT_EQ(ideal_menu_rgb(), picked);
    // Compares the colour and not the entry number, since entry 192 of the spread map is also (0,
    // 63, 63) and either entry would be a right choice.
    EXPECT_EQ(rgb_at(map(), menu_color(3)), picked[3]);  // chosen again from the new set
}

}  // namespace
}  // namespace kx
