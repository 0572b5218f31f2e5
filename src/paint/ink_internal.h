// What the parts of the ink engine share among themselves: the fit tables' lifetime and the
// colour map lookups.
#pragma once

#include <cstdint>

#include "paint/ink.h"

namespace kx {

// Entry i of the render screen's colour map.
Rgb rgb_of(int i);
// The closest entry of the render screen's colour map, without any cache or dither.
uint8_t closest_in_cmap(Rgb c);
// The colour Glass, Glaze and Dark blend toward.
void set_tint(Rgb c);
// Allocates and clears the index fit table if there is none; false after the report.
bool ensure_index_table();
// Frees the RGB fit cache and the index fit table.
void free_fit_tables();

}  // namespace kx
