// The controls the control panel shares with the panels that take its place (the time panel and
// the OPTICS panel): the four flag toggles, the ink name, the brush, the current colour and the
// frame controls. Each maker gives a button with the shared handlers at the place the panel
// chooses; the mode strip is the row of them those two panels carry along their top.
#pragma once

#include <array>

#include "ui/widgets/button.h"

namespace kx {

// The handlers of the shared controls that belong to the panels above time select. Until
// installed those buttons show nothing and do nothing.
struct ModeStripControls {
    Button* frame_controls = nullptr;  // the first of the frame control buttons
    ButtonFn see_brush = nullptr;
    ButtonFn feel_brush = nullptr;
    ButtonFn brush_size_panel = nullptr;
    ButtonFn frames_menu = nullptr;
    ButtonFn ink_types_panel = nullptr;
    ButtonFn mask_click = nullptr;
    ButtonFn mask_menu = nullptr;
    ButtonFn palette_screen = nullptr;
    ButtonFn palette_menu = nullptr;
    // Called after a mark or the time mode changed, to refresh the FRAMES panel when shown.
    void (*segment_changed)() = nullptr;
};
void install_mode_strip_controls(const ModeStripControls& controls);
const ModeStripControls& mode_strip_controls();

// The flags the toggles show and switch; the mask toggle switches the mask's use through the
// mask's own handler, and its right click opens the mask menu.
enum class StripFlag { filled, time_select, mask, key_mode };

// A 10 by 8 toggle of the flag at (x, y) with the label; the caller gives the time-select
// toggle its right click where it has one.
Button strip_toggle(StripFlag flag, const char* label, int x, int y);
// The brush, 10 by 10 from (x, y): the brush toggle, the brush size panel on a right click.
Button strip_brush(int x, int y);
// The current colour (10 by 8): the palette screen, the palette menu on a right click.
Button strip_current_colour(int x, int y);

// The row, left to right: the frame controls' container, the ink name (selected unless the ink
// is Opaque; a click makes it Opaque), "T", "f", "m", "k", the brush and the current colour.
class ModeStrip {
  public:
    // Lays the row out with the frame controls at (x, y); `time_right_feel` is the "T" toggle's
    // right click (null for none).
    ModeStrip(int x, int y, ButtonFn time_right_feel);
    // The buttons in drawing order, for the panel to put under its root. Drawing the container
    // brings the frame controls to it.
    std::array<Button, 8>& buttons() { return buttons_; }

  private:
    std::array<Button, 8> buttons_;
};

}  // namespace kx
