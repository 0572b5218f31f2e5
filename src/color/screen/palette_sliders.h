// The arithmetic of the three colour sliders: red, green and blue (0..63) of the current colour,
// or its hue, lightness and saturation (0..255) when the colour model is HLS.
#pragma once

#include <array>
#include <cstdint>

#include "color/palette_math.h"

namespace kx {

inline constexpr int kModelRgb = 0;
inline constexpr int kModelHls = 1;

using SliderValues = std::array<int16_t, 3>;

// The largest value of a slider in the model.
int slider_max(int model);
// The sliders' values for a colour.
SliderValues slider_values_for(const RgbTriple& colour, int model);
// The colour the sliders' values give; values beyond a slider's range are kept to it.
RgbTriple slider_colour(const SliderValues& values, int model);

}  // namespace kx
