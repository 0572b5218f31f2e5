// Fitting a picture to a changed colour map: every pixel is recoloured to the nearest colour of
// the new map to the colour it had in the old one, so the picture keeps its look.
#pragma once

#include <cstdint>

#include "raster/screen.h"

namespace kx {

inline constexpr int kNoKeyColor = -1;

// table[i] = the entry of new_map nearest to entry i of old_map. With a key colour (0..255),
// the key colour maps to itself and no other colour maps to it.
void fit_table(const ColorMap& old_map, const ColorMap& new_map, uint8_t* table,
               int key = kNoKeyColor);
// Translates every pixel of the screen (row_bytes by height) through fit_table.
void fit_picture(Screen* screen, const ColorMap& new_map, const ColorMap& old_map,
                 int key = kNoKeyColor);

// After an operation changed the render screen's colours: with "FIT" on, the picture is fitted
// from the colour map it had before (the undo screen's) to its new one, without a key colour.
void palette_changed();

}  // namespace kx
