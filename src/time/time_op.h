// Whole-picture operations over time. Every operation that changes the picture as a whole is
// written once as a TimeOp and handed to time_apply, which decides to which frames it applies
// and with which fraction on each.
#pragma once

#include <cstdint>

namespace kx {

// The whole operation; 0 is none.
inline constexpr int16_t kWholeOp = 0x4000;

// op(position, count, scale): `position` is the frame's place in the run (0 to count - 1),
// `count` the frames of the run, `scale` the fraction to apply (0 to kWholeOp). An op draws on
// the render screen and may change its colour map.
using TimeOp = void (*)(int16_t position, int16_t count, int16_t scale);

// Applies op to the current frame, a segment or all frames, as time select says.
void time_apply(TimeOp op);

// Modes of time_render.
inline constexpr int kToFrame = 0;
inline constexpr int kToSegment = 1;
inline constexpr int kToAll = 2;
void time_render(TimeOp op, int mode);

}  // namespace kx
