/*
 * Sends a colour change to a single redraw: the palette screen's while that runs, otherwise the
 * installed one, if there is one.
 */
#include "color/screen/colour_display.h"

#include "color/screen/palette_screen.h"

namespace kx {
namespace {

void (*control_panel_redraw)() = nullptr;

}  // namespace

void refresh_colour_display() {
    if (palette_screen_running()) {
        redraw_palette_colours();
    } else if (control_panel_redraw) {
        control_panel_redraw();
    }
}

void install_control_panel_colour_redraw(void (*redraw)()) {
    control_panel_redraw = redraw;
}

}  // namespace kx
