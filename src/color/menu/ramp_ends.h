// The two colours "find ramp" and "ramp" last picked as the ramp's start and stop.
#pragma once

#include "color/palette_math.h"

namespace kx {

struct RampEnds {
    RgbTriple start{};
    RgbTriple stop{};
};

// Picks "start" and then "stop"; false when either pick was cancelled, the ends kept as they
// were.
bool pick_ramp_ends();
const RampEnds& ramp_ends();

}  // namespace kx
