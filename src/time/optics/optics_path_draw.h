// Making the optics path with the pointer after a left press on the picture in PATH mode.
#pragma once

namespace kx {

// Draws a path of the path type and keeps it in "KXTEMPP.PLY"; nothing is kept when the user
// abandons it before the first point.
void draw_optics_path();

}  // namespace kx
