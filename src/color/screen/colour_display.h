// Redrawing what shows the current colour and the swatches after either changed: the palette
// screen while it runs, and the control panel's colour controls, which belong to the panels
// above and install their redraw at start-up.
#pragma once

namespace kx {

void refresh_colour_display();
// The control panel's redraw of its colour row, cluster strip and current-colour button; it
// draws nothing while the control panel is not up.
void install_control_panel_colour_redraw(void (*redraw)());

}  // namespace kx
