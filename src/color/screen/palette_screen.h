// The palette screen: a panel with the colour grid, the colour sliders, the two cluster strips,
// the swatches and the frame controls, and a menu bar of its own whose items run the palette
// commands. It takes the control panel's place at the bottom of the display while it runs.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// Runs the palette screen until space, "q", "x" or a right click on the picture; then the
// previous panel and menu bar come back.
void palette_screen();
bool palette_screen_running();

// Redraws what shows the current colour on the palette screen (the grid's marks, the strips, the
// swatches, the current-colour button) and refills the sliders from the current colour; nothing
// is drawn while the screen's panel is not on the display.
void redraw_palette_colours();

// The frame-control buttons the palette screen shares with the control panel, which owns them.
void install_palette_screen_controls(Button* frame_controls);

// The panel's root, for tests and scripted runs that look at its place.
Button* palette_panel();

}  // namespace kx
