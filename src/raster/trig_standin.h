// Stand-in for the table sine, cosine and arctangent that the optics module owns; that module is
// not part of this build. Angles have 1024 units to the circle; sine and cosine are scaled by
// 16384. The brush, the tools and the rubber bands all use these until it arrives.
#pragma once

namespace kx {

int sin_standin(int angle);
int cos_standin(int angle);
// The direction of the screen vector (dx, dy) by the table arctangent: 0 pointing down the
// screen, 256 to the right, 512 up, 768 to the left. A zero vector points to the right.
int direction_standin(int dx, int dy);

}  // namespace kx
