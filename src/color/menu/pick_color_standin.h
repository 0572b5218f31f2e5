// Stand-in for the palette screen's colour picking until the palette screen is built: the colour
// under the pointer is the display's pixel there.
#pragma once

#include <string>

#include "raster/fn_ref.h"

namespace kx {

// What the status line shows for the colour under the pointer.
using PickStatus = FnRef<std::string(int colour)>;

// Follows the pointer, showing the status text for the colour under it, until a fresh left
// press (that colour) or a fresh right press or a key (-1).
int pick_color_with(PickStatus status);
// The same with " label (r g b)      " on the status line.
int pick_color(const std::string& label);
// The same with "color i rgb r g b".
int pick_color();

}  // namespace kx
