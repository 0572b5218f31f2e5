// Tweening: a polygon or spline drawn over a run of frames, each frame getting the shape part
// of the way from a start shape ("KXTEMP1.PLY") to an end shape ("KXTEMP2.PLY"), both made from
// the last polygon drawn ("KXTEMP.PLY").
#pragma once

#include <cstdint>

#include "raster/poly.h"

namespace kx {

// The "Tweening options" menu of the POLY (polygons) or SPLINE (splines) tool panel; nothing
// while there is no "KXTEMP.PLY".
void tween_menu(bool splines);
// REUSE of the same panels: the last polygon, its points edited, drawn again.
void reuse_poly(bool splines);

// The shapes "Do Tween" renders between, read before the run and freed after it.
struct TweenShapes {
    Poly start;
    Poly end;
};
TweenShapes& tween_shapes();

// Builds into *out (freed first) the ring of the start shape's count whose point i is start i
// plus the fraction `scale` (0..0x4000) of the way to end i, the end ring walked again from its
// first point when it is shorter; closed as given. False when the memory is short or a shape
// is empty.
bool tween_between(const Poly& start, const Poly& end, int16_t scale, bool closed, Poly* out);

// The time operation: the shape at the frame's fraction, drawn with the current ink as the
// polygon tools draw. It never touches "KXTEMP.PLY".
void tween_apply(int16_t position, int16_t count, int16_t scale);

}  // namespace kx
