// Palette files (".COL"): exactly a colour map, r g b for each of the 256 entries, components
// 0 to 63, nothing else.
#pragma once

#include <string>

#include "raster/screen.h"

namespace kx {

inline constexpr uint32_t kPaletteFileBytes = 768;
static_assert(sizeof(ColorMap{}.rgb) == kPaletteFileBytes);

// The file's first 768 bytes; false after the "can't find" or "File truncated!" message, with
// the map left as it was.
bool palette_file_read(const std::string& name, ColorMap* map);
bool palette_file_write(const std::string& name, const ColorMap& map);

}  // namespace kx
