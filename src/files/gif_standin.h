// Stand-in for the GIF reader, which is not written yet: picture_load sends every name that does
// not end in ".PIC" here.
#pragma once

#include <string>

#include "raster/screen.h"

namespace kx {

// Reads nothing and returns false, telling the user that the picture could not be read.
bool gif_load_standin(const std::string& name, Screen* screen);

}  // namespace kx
