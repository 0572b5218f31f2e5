#include <algorithm>

#include "base/messages.h"
#include "base/settings.h"
#include "input/input.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_commands.h"
#include "paint/cel/cel_fields.h"
#include "paint/cel/cel_move.h"
#include "paint/paint_fields.h"
#include "paint/tools.h"
#include "ui/view/overlay.h"
#include "ui/view/rubber.h"

namespace kx {
namespace {

enum CelOption { kKeyOption = 1, kAutoFitOption = 2 };

struct Bounds {
    int x0 = 320, y0 = 200, x1 = -1, y1 = -1;  // inclusive; empty while x1 < x0
};

// The rows holding anything but the key colour, and across them the leftmost and rightmost
// such pixel.
Bounds key_free_bounds(const Screen& s, uint8_t key) {
    Bounds b;
    for (int y = 0; y < s.height; ++y) {
        const uint8_t* row = s.pixels + y * s.row_bytes;
        const uint8_t* end = row + s.width;
        const uint8_t* first = std::find_if(row, end, [key](uint8_t v) { return v != key; });
        if (first == end) continue;
        const uint8_t* last = std::find_if(std::reverse_iterator(end), std::reverse_iterator(row),
                                           [key](uint8_t v) { return v != key; })
                                  .base() -
                              1;
        b.y0 = std::min(b.y0, y);
        b.y1 = y;
        b.x0 = std::min(b.x0, int(first - row));
        b.x1 = std::max(b.x1, int(last - row));
    }
    return b;
}

void toggle(Field16 f) {
    settings.set(f, settings.get(f) ? 0 : 1);
}

std::string marked(Field16 f, const char* text) {
    return std::string(settings.get(f) ? "*" : " ") + text;
}

}  // namespace

void cel_clip() {
    const Bounds b = key_free_bounds(*render_screen, key_color());
    if (b.x1 < b.x0) return;
    // Deliberate: the new cel is made before the old one goes, so a memory failure keeps it.
    Cel* clipped = cel_from_screen(b.x1 - b.x0 + 1, b.y1 - b.y0 + 1, b.x0, b.y0);
    if (!clipped) return;
    set_cel(clipped);
    cel_marquee(cel);
}

void cel_get() {
    save_undo();
    if (!get_box()) return;
    const RubberCorners& c = rubber_corners();
    // Deliberate: the new cel is made before the old one goes, so a memory failure keeps it.
    Cel* got = cel_from_screen(c.x1 - c.x0 + 1, c.y1 - c.y0 + 1, c.x0, c.y0);
    if (got) set_cel(got);
}

void cel_one_color() {
    if (!cel) return;
    const uint8_t colour = uint8_t(settings.get(field::ccolor));
    const uint8_t key = key_color();
    uint8_t* end = cel->pixels + size_t(cel->width) * cel->height;
    std::replace_if(
        cel->pixels, end, [key](uint8_t v) { return v != key; }, colour);
    *cel->cmap = *render_screen->cmap;
    cel_marquee(cel);
}

void cel_options() {
    for (;;) {
        const Lines items{marked(field::key_mode, " Clear Key Color"),
                          marked(field::auto_fit, " Auto Fit Colors"), "  Exit Menu"};
        switch (choice_menu("Cel Options", items)) {
            case kKeyOption:
                toggle(field::key_mode);
                break;
            case kAutoFitOption:
                toggle(field::auto_fit);
                break;
            default:
                return;
        }
    }
}

void install_cel_commands() {
    install_tool(kToolMove, move_tool);
}

}  // namespace kx
