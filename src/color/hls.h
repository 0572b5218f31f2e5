// Hue, lightness and saturation, each 0..255, for the colour sliders; colour components are
// 0..63.
#pragma once

#include "color/palette_math.h"

namespace kx {

struct Hls {
    int h, l, s;
};

Hls rgb_to_hls(int r, int g, int b);
RgbTriple hls_to_rgb(int h, int l, int s);

}  // namespace kx
