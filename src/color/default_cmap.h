// The program's default colour map: what start-up shows, what the FLI default-colours chunk
// restores and what the palette's "default" puts back.
#pragma once

#include "raster/screen.h"

namespace kx {

// Entries 0 to 31 are greys, 32 to 241 rings of hues of falling brightness and saturation,
// 242 to 247 six more greys, 248 to 250 three single colours and 251 to 255 the default menu
// colours.
const ColorMap& default_cmap();

}  // namespace kx
