// The row of eight colour swatches: swatch 0 (the key colour) apart from the other seven. The
// buttons exist once and hang under a container in the control panel and the palette screen.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

inline constexpr int kSwatches = 8;

// The first swatch (the rest follow through `next`).
Button* colour_swatches();

}  // namespace kx
