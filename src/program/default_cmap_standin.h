// Stand-in for the program's default colour map until the colour module provides it.
#pragma once

#include "raster/screen.h"

namespace kx {

const ColorMap& default_cmap_standin();

}  // namespace kx
