/*
 * Converts between a palette colour and three slider positions; a model other than kModelHls is
 * treated as RGB throughout.
 */
#include "color/screen/palette_sliders.h"

#include <algorithm>

#include "color/hls.h"

namespace kx {

int slider_max(int model) {
    return model == kModelHls ? 255 : 63;
}

SliderValues slider_values_for(const RgbTriple& c, int model) {
    if (model != kModelHls) return {int16_t(c[0]), int16_t(c[1]), int16_t(c[2])};
    const Hls hls = rgb_to_hls(c[0], c[1], c[2]);
    return {int16_t(hls.h), int16_t(hls.l), int16_t(hls.s)};
}

RgbTriple slider_colour(const SliderValues& values, int model) {
    const int most = slider_max(model);
    std::array<int, 3> v;
    // Clamping comes before the narrowing to bytes: in RGB a value of 70 becomes 63 and -1 becomes
    // 0.
    for (size_t i = 0; i < 3; ++i) v[i] = std::clamp<int>(values[i], 0, most);
    if (model == kModelHls) return hls_to_rgb(v[0], v[1], v[2]);
    return {uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2])};
}

}  // namespace kx
