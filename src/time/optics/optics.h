// Optics: the picture, the cel or a polygon moved through three-dimensional space over a run of
// frames and projected back onto the screen, edited on the optics screen and applied through
// time select.
#pragma once

#include <cstdint>
#include <vector>

#include "time/optics/optics_math.h"
#include "time/optics/optics_move.h"

namespace kx {

// The OPTICS command: runs the optics screen until it is closed.
void optics_screen();

// The time operation: the element moved by the chain at `scale` and drawn on the frame.
void optics_apply(int16_t position, int16_t count, int16_t scale);

// The chain applied to n points at fraction s (with the path on the current move) and projected.
void transform_points(const Vec3* points, ScreenPoint* out, int n, int16_t scale);

// ---- The move's state -----------------------------------------------------------------------

enum class Element : uint8_t { flic = 0, cel = 1, polygon = 2, spline = 3 };
// The element setting, falling back to FLIC when its polygon file or the cel is missing.
Element optics_element();
// The element's points at fraction s (a tween between the two tween shapes moves with s);
// `closed` tells whether its outline closes. False when there is nothing to move.
bool element_points(int16_t s, std::vector<Vec3>* points, bool* closed);
// The centre of the element's rectangle (the polygon's bounding box), z 0.
Vec3 default_center();

// The current move becomes the default record and the chain is freed; the path is kept.
void optics_reset_move();
// CLEAR ALL: optics_reset_move, both centres to the default centre, the path deleted.
void optics_clear_all();
enum class Preset : uint8_t { clear_all, pull_back, spin, twirl, whirl, spin_small, squash };
void optics_preset(Preset preset);
// CLEAR TRACK of the optics mode.
void optics_clear_track();
// CONTINUE MOVE: a copy of the current move goes onto the chain, carrying an open path's
// displacement in its translation; the path is then dropped from memory.
void optics_continue_move();

// Brings the optics fields of the Settings record into their ranges, as a settings file or a
// temporary flic may hold anything.
void sanitize_optics_settings();
// The turn unit in parts of a turn: 1, 2, 4, 6, 8 or 360.
int16_t optics_turn_unit();

}  // namespace kx
