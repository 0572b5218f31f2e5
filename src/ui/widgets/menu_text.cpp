#include "ui/widgets/menu_text.h"

#include <string>

#include "raster/screen.h"
#include "ui/text/menu_font.h"

namespace kx {

void draw_menu_text(std::string_view text, int x, int y, uint8_t colour) {
    // Deliberate: the capitals go into a copy, never into the caller's string, so that labels
    // kept in read-only tables and texts shown elsewhere in mixed case stay as they are.
    std::string capitals(text);
    for (char& c : capitals) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    draw_menu_font(display_screen.pixels, x, y, capitals, colour, -1);
}

}  // namespace kx
