// Stand-in for the table sine, cosine and arctangent of the optics module, which is not part of
// this build. Angles have 1024 units to the circle; sine and cosine are scaled by 16384.
#pragma once

#include <cstdint>

namespace kx {

int sin_standin(int angle);
int cos_standin(int angle);
// The direction of the screen vector (dx, dy): 0 pointing down the screen, 256 to the right,
// 512 up, 768 to the left. A zero vector points down.
int direction_standin(int dx, int dy);

}  // namespace kx
