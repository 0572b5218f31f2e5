// The brush button of the control panel and the brush size panel its right click opens.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// The current brush's image, centred on the button.
void see_brush(Button* b);
// The brush toggle of the "b" key: a brush goes to one pixel, one pixel back to the last size.
void brush_toggle();
// The button's click: the toggle, and the button drawn again.
void feel_brush(Button* b);
// "Set Brush Size": a bar with a slider of the brush size at the control panel's corner.
void brush_size_panel(Button* b);

}  // namespace kx
