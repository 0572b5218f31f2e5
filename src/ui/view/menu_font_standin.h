// The menu font as the status line needs it, until the menu drawing module owns the font.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

// Draws text in the 6 by 6 menu font into a 320-byte-wide 320 by 200 buffer, starting at
// (x, y + 1) and advancing 6 pixels per character; lower-case letters are drawn as capitals.
// Set pixels take `on`; clear pixels take `off`, or are left alone when `off` is negative.
// Pixels off the display are skipped.
void draw_menu_text_standin(uint8_t* buf, int x, int y, const std::string& text, int on, int off);

}  // namespace kx
