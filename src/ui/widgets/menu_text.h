// Menu text: every label, title and item of the menus, panels and dialogs is drawn in capitals
// in the 6 by 6 menu font.
#pragma once

#include <cstdint>
#include <string_view>

namespace kx {

// Draws the text in capitals (a to z only change) with the set pixels in `colour` and the clear
// pixels left alone, starting at (x, y + 1) and advancing 6 pixels per character. Pixels off
// the display are skipped.
void draw_menu_text(std::string_view text, int x, int y, uint8_t colour);

}  // namespace kx
