// The optics path: the polygon in "KXTEMPP.PLY" that the current move carries the element
// along, read into memory while the optics screen uses it.
#pragma once

#include <vector>

#include "raster/poly.h"
#include "time/optics/optics_move.h"

namespace kx {

// Reads "KXTEMPP.PLY" when it exists (no message when it does not); false without a path.
bool load_optics_path();
// Whether a path is held in memory.
bool optics_has_path();
// The path's own points, as drawn.
const Poly& optics_path_poly();
// The points the offset walks: the spline through the path when the path type is SPLINE,
// the first point again at the end when the path is closed. Empty without a path.
std::vector<Vec3> optics_path_walk();
// Forgets the path in memory; the file stays.
void drop_optics_path();
// Forgets the path and deletes its file.
void delete_optics_path();
// Keeps the polygon as the path: written to "KXTEMPP.PLY" and held in memory.
bool set_optics_path(const Poly& path);

}  // namespace kx
