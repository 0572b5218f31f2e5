// The control panel at the bottom of the screen: HOME, ZOOM, UNDO, six tool slots, the colour
// row and cluster strip, the frame controls, six ink slots, the brush, the current colour and
// the F, T, M, K toggles.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// The root of the panel's tree, for the program's menus and main loop.
Button* control_panel();

// Registers with the settings and the temporary flic what the panel owns: the slot labels and
// the panel's y are applied from the settings, and the panel's y is copied into them before
// each write. The program calls it once at start-up.
void install_control_panel();

// The settings steps, also run by settings_apply.
void apply_tool_slots();  // each tool slot shows the tool its settings byte names
void apply_ink_slots();   // each ink slot shows the ink its settings byte names
void apply_panel_y();     // the panel moves to the settings' y, kept on the display
void store_panel_y();     // the panel's y into the settings

// Redraw parts of the panel while it is up (nothing is drawn while it is not).
void redraw_zoom_button();
void redraw_colour_controls();
bool control_panel_up();

// The control panel's slot buttons, 0..5.
Button* tool_slot_button(int slot);
Button* ink_slot_button(int slot);

}  // namespace kx
