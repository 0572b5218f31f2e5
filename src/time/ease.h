// The fraction of an operation each frame of a run gets: growing linearly or along a sine
// curve, slow at the start, the end or both, mirrored for ping-pong, reversed, or the whole
// operation on every frame ("still"), as the time-select fields say.
#pragma once

#include <cstdint>

namespace kx {

// From 0 at p = 0 to 0x4000 at p = m along half a sine wave.
int16_t ease_both(int16_t p, int16_t m);
// Seven ninths of the sine curve for the first half, then a straight line to 0x4000.
int16_t ease_in(int16_t p, int16_t m);
// The fraction for the frame at `position` of a run of `count` frames, 0 to 0x4000.
int16_t ease_scale(int16_t position, int16_t count);

}  // namespace kx
