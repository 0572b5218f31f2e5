// The arrow icons of the sliders and the scrolling lists: solid triangles.
#pragma once

#include <cstdint>

#include "ui/widgets/handlers.h"

namespace kx {

extern const Icon kArrowLeft;
extern const Icon kArrowRight;
extern const Icon kArrowUp;
extern const Icon kArrowDown;

// Draws the icon's set pixels in the colour, centred in the area covering x..x + w and
// y..y + h, clipped to the display.
void draw_arrow(const Icon& icon, int x, int y, int w, int h, uint8_t colour);

}  // namespace kx
