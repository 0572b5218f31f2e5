#include "ui/text/font.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "ui/text/menu_font.h"

namespace kx {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels a draw plots, wherever they fall.
struct Recorder {
    Pixels pixels;
    void operator()(Screen&, int x, int y, uint8_t) { pixels.insert({x, y}); }
};

Screen any_screen;

TEST(SystemFont, EveryCharacterIsSixWideAndLinesStepEight) {
    const Font& font = system_font();
    for (int code = 1; code < 256; ++code) {
        const char text[3] = {char(code), 'x', 0};
        ASSERT_EQ(char_width(font, text), 6) << "code " << code;
    }
    EXPECT_EQ(space_width(font), 6);
    EXPECT_EQ(text_width(font, "Hello, world"), 72);
    EXPECT_EQ(string_width(font, "Hello", 3), 18);
    EXPECT_EQ(string_width(font, "Hi", 5), 12);  // stops at the end of the text
    EXPECT_EQ(font.form_height, 6);
    EXPECT_EQ(line_step(font), 8);
}

TEST(SystemFont, DrawsTheMenuFontsCellsTopAtY) {
    test::Canvas canvas(24, 9);
    draw_string(canvas.screen, system_font(), "Hi\xc8", 3, 2, 7, plot_on_screen);
    const uint8_t* strip = menu_font_strip();
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 24; ++x) {
            const int cell = (x - 3) / 6;
            const int code = x >= 3 && cell < 3 ? uint8_t("Hi\xc8"[cell]) : -1;
            const int bit = code * 6 + (x - 3) % 6;
            const bool set = code >= 0 && y >= 2 && y < 8 &&
                             (strip[(y - 2) * 192 + bit / 8] & (0x80 >> (bit % 8)));
            ASSERT_EQ(canvas.at(x, y), set ? 7 : 0) << x << "," << y << canvas.picture();
        }
    }
}

TEST(GlyphPlot, ThePlainWriteStaysOnTheScreen) {
    test::Canvas canvas(4, 3);
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {3, 2}}) {
        plot_on_screen(canvas.screen, x, y, 5);
    }
    EXPECT_EQ(canvas.picture(), "\n....\n....\n...#\n");
}

// A kerned font of three glyphs 'A' to 'C' two rows high, with a 16-column strip: A is
// columns 0..2, B 3..4, C 5..7 and the extra glyph for characters without one 8..15.
struct KernedFont {
    std::array<uint16_t, 4> offsets{0, 3, 5, 8};
    std::array<uint8_t, 4> strip{0xff, 0xff, 0xff, 0xff};
    std::array<uint16_t, 4> hor_table{
        0x0400,         // A: advance 4, no kern
        0x03fe,         // B: advance 3, kern -2 after another character
        kMissingGlyph,  // C is drawn with the extra glyph
        0x0000,
    };
    Font font{.type = kFontKerned,
              .first = 'A',
              .last = 'C',
              .max_char_width = 9,
              .right_offset = 1,
              .form_width = 2,
              .form_height = 2,
              .offsets = offsets.data(),
              .strip = strip.data(),
              .hor_table = hor_table.data()};
};

TEST(KernedFont, MeasuresAdvanceAndTheKernOfTheNextCharacter) {
    KernedFont k;
    struct Case {
        const char* text;
        int width;
    };
    // clang-format off
    const Case cases[] = {
        {"A", 4},
        {"AB", 4 + 1 - 2},  // right offset plus B's kern
        {"BA", 3 + 1 + 0},
        {"AC", 4},          // no kern before a character without a glyph
        {"C", 8},           // the extra glyph: 16 columns less its start
        {"CA", 8},
        {"Z", 4},           // above the last: a space, which is below the first: as 'A'
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(char_width(k.font, c.text), c.width) << c.text;
    EXPECT_EQ(text_width(k.font, "ABC"), 3 + 3 + 8);
}

TEST(KernedFont, DrawsTheExtraGlyphForACharacterWithoutOne) {
    KernedFont k;
    Recorder drawn;
    draw_string(any_screen, k.font, "AC", 10, 0, 1, drawn);
    Pixels expected;
    for (int y = 0; y < 2; ++y) {
        for (int x = 10; x < 13; ++x) expected.insert({x, y});  // A, 3 columns
        for (int x = 14; x < 22; ++x) expected.insert({x, y});  // the extra glyph after A's 4
    }
    EXPECT_EQ(drawn.pixels, expected);
}

TEST(KernedFont, CharactersOutsideTheFontMeasureAsASpaceAndDrawAsTheEndGlyphs) {
    // A plain font of 'A'..'C' with glyph widths 1, 2 and 3 and a space below its first code.
    const std::array<uint16_t, 4> offsets{0, 1, 3, 6};
    const std::array<uint8_t, 2> strip{0xfc, 0xfc};
    const Font font{.first = 'A',
                    .last = 'C',
                    .form_width = 1,
                    .form_height = 2,
                    .offsets = offsets.data(),
                    .strip = strip.data()};
    EXPECT_EQ(char_width(font, "C"), 3);
    EXPECT_EQ(char_width(font, "~"), 1);  // a space, which the font lacks: its first glyph
    Recorder drawn;
    EXPECT_EQ(draw_char(any_screen, font, "~", 0, 0, 1, drawn), 3);  // the last glyph
    EXPECT_EQ(drawn.pixels, (Pixels{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    drawn.pixels.clear();
    EXPECT_EQ(draw_char(any_screen, font, "!", 0, 0, 1, drawn), 1);  // the first glyph
    EXPECT_EQ(drawn.pixels, (Pixels{{0, 0}, {0, 1}}));
}

TEST(FixedFont, EveryCharacterAdvancesByTheMaximumWidth) {
    KernedFont k;
    k.font.type = kFontFixed;
    k.font.hor_table = nullptr;
    EXPECT_EQ(char_width(k.font, "AB"), 9);
    EXPECT_EQ(char_width(k.font, "C"), 9);
    Recorder drawn;
    draw_string(any_screen, k.font, "BA", 0, 0, 1, drawn);
    EXPECT_TRUE(drawn.pixels.count({9, 0}));  // A starts one advance on
    EXPECT_FALSE(drawn.pixels.count({2, 0}));
}

// Codes 128 to 255 are glyphs of their own in a font that has them, measured as drawn.
TEST(LoadedFonts, HighCodesMeasureAsTheGlyphsTheyDraw) {
    constexpr int first = 32, last = 250;
    std::vector<uint16_t> offsets;
    for (int c = first, x = 0; c <= last + 1; ++c) {
        offsets.push_back(uint16_t(x));
        x += 1 + c % 4;
    }
    std::vector<uint8_t> strip(size_t(offsets.back() / 8 + 1), 0xff);
    const Font font{.first = first,
                    .last = last,
                    .form_width = uint16_t(strip.size()),
                    .form_height = 1,
                    .offsets = offsets.data(),
                    .strip = strip.data()};
    for (int c = first; c <= last; ++c) {
        const char text[2] = {char(c), 0};
        Recorder drawn;
        const int advance = draw_char(any_screen, font, text, 0, 0, 1, drawn);
        ASSERT_EQ(char_width(font, text), 1 + c % 4) << "code " << c;
        ASSERT_EQ(advance, 1 + c % 4) << "code " << c;
        ASSERT_EQ(drawn.pixels.size(), size_t(advance)) << "code " << c;
    }
    EXPECT_EQ(char_width(font, "\xfb"), char_width(font, " "));  // above the last
}

// Fonts come from files: no code and no offset table may take a measure or a draw outside
// the tables and the strip.
TEST(LoadedFonts, NeitherMeasureNorDrawLeavesTheTables) {
    const std::array<uint16_t, 12> offsets{0, 2, 4, 6, 8, 10, 12, 14, 16, 300, 2, 9};
    const std::array<uint8_t, 2> strip{0xff, 0xff};  // 16 columns, one row
    std::array<uint16_t, 12> hor{};
    hor.fill(0x0201);
    const Font fonts[] = {
        {.first = 200,
         .last = 210,
         .form_width = 2,
         .form_height = 1,
         .offsets = offsets.data(),
         .strip = strip.data()},
        {.type = kFontKerned,
         .first = 200,
         .last = 210,
         .form_width = 2,
         .form_height = 1,
         .offsets = offsets.data(),
         .strip = strip.data(),
         .hor_table = hor.data()},
        {.first = 0,
         .last = 10,
         .form_width = 2,
         .form_height = 1,
         .offsets = offsets.data(),
         .strip = strip.data()},
    };
    for (const Font& font : fonts) {
        for (int code = 1; code < 256; ++code) {
            const char text[3] = {char(code), char(code + 1), 0};
            char_width(font, text);
            Recorder drawn;
            draw_char(any_screen, font, text, 0, 0, 1, drawn);
            for (auto [x, y] : drawn.pixels) ASSERT_LT(x, 16) << "code " << code;
        }
    }
    EXPECT_EQ(char_width(fonts[0], "A"), 2);      // below the first: the first glyph
    EXPECT_EQ(char_width(fonts[2], "A"), 9 - 2);  // above the last, as is the space: the last
}

}  // namespace
}  // namespace kx
