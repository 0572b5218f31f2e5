// Greys Only: a grey ramp in the first 64 entries and every pixel at its colour's grey level.
#include <array>
#include <cstddef>
#include <cstdint>

#include "raster/bulk.h"
#include "raster/screen.h"
#include "time/effects/effect_fit.h"
#include "time/effects/effects.h"

namespace kx {

void greys_op(int16_t, int16_t, int16_t) {
    std::array<uint8_t, 256> level;
    for (int i = 0; i < 256; ++i) {
        const EffectRgb c = rgb_of_pixel(uint8_t(i));
        level[size_t(i)] = uint8_t((c.r + c.g + c.b + 1) / 3);
    }
    ColorMap& map = *render_screen->cmap;
    for (int i = 0; i < 256; ++i) {
        const bool grey = i < 64;
        map.rgb[size_t(3 * i)] = grey ? uint8_t(i) : 63;
        map.rgb[size_t(3 * i + 1)] = grey ? uint8_t(i) : 0;
        map.rgb[size_t(3 * i + 2)] = grey ? uint8_t(i) : 0;
    }
    xlat_bytes(level.data(), render_screen->pixels, 64000);
}

}  // namespace kx
