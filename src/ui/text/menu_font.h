// The menu font: one strip image of 256 cells of 6 by 6 pixels, in which all menus, panels and
// dialogs are drawn; the text tool's built-in font "SYSTEM" reads the same strip.
#pragma once

#include <cstdint>
#include <string_view>

namespace kx {

inline constexpr int kMenuCharWidth = 6;
inline constexpr int kMenuFontRows = 6;
// One row of the strip holds the row of every cell: 256 cells of 6 bits.
inline constexpr int kMenuFontRowBytes = 256 * kMenuCharWidth / 8;

// The strip: 6 rows of 192 bytes, cell c in bits c·6 .. c·6 + 5 of each row, most significant
// bit first. Codes without a glyph of their own (0..31, 128..255) show a small hollow box.
const uint8_t* menu_font_strip();

// The width of a text in pixels: 6 per character.
inline int menu_text_width(std::string_view text) {
    return kMenuCharWidth * int(text.size());
}

// Draws the codes of text as they are into a 320-byte-wide 320 by 200 buffer, starting at
// (x, y + 1) and advancing 6 pixels per character. Set pixels take `on`; clear pixels take
// `off`, or are left alone when `off` is negative. Pixels off the display are skipped. Menu
// texts are shown in capitals: their callers upper-case a copy first.
void draw_menu_font(uint8_t* buf, int x, int y, std::string_view text, int on, int off);

}  // namespace kx
