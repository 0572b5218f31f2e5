// The colour map a composite uses when the user asks to combine the two flics' colours.
#pragma once

#include "raster/screen.h"

namespace kx {

// Up to 256 colours chosen from those the two pictures use, the most used first and spread as
// far apart as the squeeze's selection spreads them; the entries left over are black.
ColorMap combine_color_maps(const Screen& picture, const Screen& incoming);

}  // namespace kx
