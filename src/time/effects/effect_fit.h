// Fitting colours for the special effects: the colour-map entry closest to an RGB value,
// remembered for the frame being changed so that the same colour is searched for only once.
#pragma once

#include <cstdint>

namespace kx {

// The cache for one effect; false after the out-of-memory report. Without it every fit
// searches the colour map.
bool effect_fit_begin();
void effect_fit_end();
// Every frame brings its own colour map: fits found for the one before are forgotten.
void effect_fit_new_frame();

// The render screen's entry closest to (r, g, b), each 0 to 63.
uint8_t nearest_rgb(int r, int g, int b);
// The same for the colour of pixel value i.
struct EffectRgb {
    int r, g, b;
};
EffectRgb rgb_of_pixel(uint8_t i);

}  // namespace kx
