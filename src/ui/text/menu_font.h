// The menu font: 6 by 6 cells, one for every character code, in which all menus, panels and
// dialogs are drawn; the text tool's built-in font "SYSTEM" is the same strip.
#pragma once

#include <cstdint>
#include <string_view>

namespace kx {

inline constexpr int kMenuCharWidth = 6;

// The width of a text in pixels: 6 per character.
inline int menu_text_width(std::string_view text) { return kMenuCharWidth * int(text.size()); }

// Draws text into a 320-byte-wide 320 by 200 buffer, starting at (x, y + 1) and advancing 6
// pixels per character. Set pixels take `on`; clear pixels take `off`, or are left alone when
// `off` is negative. Pixels off the display are skipped.
void draw_menu_font(uint8_t* buf, int x, int y, std::string_view text, int on, int off);

}  // namespace kx
