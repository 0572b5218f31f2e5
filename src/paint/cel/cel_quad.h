// The cel drawn onto any four-cornered area of the screen, for STRETCH and TURN (and the optics
// element that moves a cel): the cel's corners (0, 0), (0, h - 1), (w - 1, h - 1), (w - 1, 0)
// go to the four screen corners in that order, and every screen row between them samples the
// cel along the line between the source points of its two ends.
#pragma once

#include <array>

#include "files/side_formats.h"

namespace kx {

struct QuadPoint {
    int x = 0, y = 0;
};
using Quad = std::array<QuadPoint, 4>;

enum QuadMode {
    kQuadInteractive = 0,  // over the undo screen's picture, restoring around the last drawing
    kQuadShown = 1,        // drawn over the picture
    kQuadPasted = 2,       // pasted through the current ink
};

void render_quad(const Cel& c, const Quad& corners, int mode);

// The corners of the cel stretched to w by h (negative sizes mirror it) about a centre.
Quad stretch_corners(int cx, int cy, int w, int h);
// The corners of a w by h cel at (x, y) turned by angle (1024 to the circle) about its centre.
Quad turn_corners(int x, int y, int w, int h, int angle);

}  // namespace kx
