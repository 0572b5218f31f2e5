// The frame controls: first, previous, the frame number, next, play, last. The buttons exist
// once and hang under a container in every panel that shows them; drawing the container moves
// them to it.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// The first of the six buttons (the rest follow through `next`).
Button* frame_control_buttons();

}  // namespace kx
