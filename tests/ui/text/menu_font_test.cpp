#include "ui/text/menu_font.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kx {
namespace {

using Rows = std::array<uint8_t, 6>;

// Cell c of the strip as six row values, bit 5 the leftmost pixel.
Rows cell_rows(int code) {
    const uint8_t* strip = menu_font_strip();
    Rows rows{};
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            const int bit = code * 6 + col;
            if (strip[row * 192 + bit / 8] & (0x80 >> (bit % 8))) rows[row] |= uint8_t(0x20 >> col);
        }
    }
    return rows;
}

// The cell as draw_menu_font puts it down over a blank display.
Rows drawn_rows(char c) {
    std::vector<uint8_t> display(64000, 0);
    draw_menu_font(display.data(), 0, 0, std::string_view(&c, 1), 1, -1);
    Rows rows{};
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            if (display[(row + 1) * 320 + col]) rows[row] |= uint8_t(0x20 >> col);
        }
    }
    return rows;
}

TEST(MenuFont, TableGlyphsSitInTheStripBitForBit) {
    struct Case {
        int code;
        Rows rows;
    };
    // Codes whose cells start at every bit phase of a byte (code x 6 mod 8 is 0, 2, 4 or 6).
    const Case cases[] = {
        {32, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  {33, {0x0c, 0x0c, 0x0c, 0x0c, 0x00, 0x0c}},
        {38, {0x18, 0x34, 0x18, 0x3a, 0x34, 0x1a}},  {48, {0x1c, 0x26, 0x2a, 0x32, 0x1c, 0x00}},
        {64, {0x1c, 0x22, 0x2e, 0x2c, 0x20, 0x1e}},  {81, {0x1c, 0x22, 0x22, 0x22, 0x1c, 0x06}},
        {92, {0x30, 0x18, 0x0c, 0x06, 0x02, 0x00}},  {96, {0x18, 0x18, 0x0c, 0x00, 0x00, 0x00}},
        {123, {0x0e, 0x0c, 0x18, 0x0c, 0x0e, 0x00}}, {126, {0x10, 0x3a, 0x2e, 0x04, 0x00, 0x00}},
        {127, {0x00, 0x08, 0x1c, 0x32, 0x3e, 0x00}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cell_rows(c.code), c.rows) << "code " << c.code;
        EXPECT_EQ(drawn_rows(char(c.code)), c.rows) << "code " << c.code;
    }
}

TEST(MenuFont, EveryCodeButSpaceDrawsSomethingVisible) {
    for (int code = 0; code < 256; ++code) {
        const Rows none{};
        if (code == ' ') {
            EXPECT_EQ(drawn_rows(char(code)), none);
        } else {
            EXPECT_NE(drawn_rows(char(code)), none) << "code " << code;
        }
    }
}

TEST(MenuFont, LowerCaseIsDrawnAsItIsWithItsOwnGlyphs) {
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_NE(drawn_rows(c), drawn_rows(char(c - 'a' + 'A'))) << c;
        EXPECT_NE(drawn_rows(c), drawn_rows(char(200))) << c << " is more than a stand-in box";
        for (char other = 'a'; other < c; ++other) EXPECT_NE(drawn_rows(c), drawn_rows(other));
    }
}

TEST(MenuFont, OpaqueTextPaintsTheWholeCellAndClipsAtTheDisplayEdges) {
    std::vector<uint8_t> display(64000, 9);
    // Rows 196 to 201 of the first cell, and a second cell wholly right of the display.
    draw_menu_font(display.data(), 314, 195, "--", 1, 2);
    EXPECT_EQ(display[196 * 320 + 314], 2);  // clear pixels take the background colour
    EXPECT_EQ(display[198 * 320 + 315], 1);  // "-" is 1e in its third row
    EXPECT_EQ(display[199 * 320 + 319], 2);
    EXPECT_EQ(display[195 * 320 + 314], 9);  // the row above the cell is left alone
    EXPECT_EQ(display[196 * 320 + 0], 9);    // the second cell does not wrap to the left edge
    EXPECT_EQ(display[197 * 320 + 0], 9);
}

}  // namespace
}  // namespace kx
