// Picking a colour with the pointer. The colour under the pointer becomes the current colour for
// the moment, so whatever shows the current colour (the control panel's colour controls, the
// palette screen) previews it, and the status line names it.
#pragma once

#include <string>

#include "raster/fn_ref.h"

namespace kx {

// What the status line shows for the colour under the pointer.
using PickStatus = FnRef<std::string(int colour)>;

// The panel being picked from: the colour its controls show under the pointer (-1 where they
// show none, and the display's pixel there is taken), and the redraw of what shows the current
// colour. Either may be null.
struct PickSurface {
    int (*colour_at_pointer)() = nullptr;
    void (*show_current_colour)() = nullptr;
};
void set_pick_surface(const PickSurface& surface);
PickSurface pick_surface();

// Follows the pointer, showing the status text for the colour under it, until a fresh left
// press (that colour) or a fresh right press or a key (-1). The current colour is the same
// afterwards as before.
int pick_color_with(PickStatus status);
// The same with " label (r g b)      " on the status line.
int pick_color(const std::string& label);
// The same with "color i rgb r g b".
int pick_color();

}  // namespace kx
