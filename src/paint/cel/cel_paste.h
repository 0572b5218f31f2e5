// The three ways a cel lands in the picture, shared by the plain paste and the pasted quad of
// STRETCH and TURN: Glass and Glaze blend the cel's own colours over the picture, Opaque without
// a mask mode copies, every other case puts each pixel down through the current ink in the
// cel's colour.
#pragma once

#include <cstdint>

#include "raster/screen.h"

namespace kx {

enum class PasteWay { blend, copy, per_pixel };

struct PasteRun {
    PasteWay way = PasteWay::copy;
    uint16_t colour = 0;  // the current colour, put back at the end
};

// Prepares the ink and sets the gradient bounds to the rectangle; false (after the report) when
// the ink cannot be prepared, and nothing may then be pasted.
bool paste_begin(PasteRun* run, int x, int y, int w, int h);
// Pastes n pixels of a cel row, coloured by cmap, with the first at (x, y).
void paste_row(const PasteRun& run, const uint8_t* pixels, const ColorMap& cmap, int n, int x,
               int y);
void paste_end(const PasteRun& run);

}  // namespace kx
