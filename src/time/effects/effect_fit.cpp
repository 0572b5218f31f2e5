/*
 * Finds the colour-map entry nearest an RGB triple, trying a 4096-slot cache before searching the
 * map. The cache exists only between effect_fit_begin and effect_fit_end. Its fits hold for one
 * state of render_screen's colour map, so a changed map needs effect_fit_new_frame before the next
 * lookup.
 */
#include "time/effects/effect_fit.h"

#include <cstring>

#include "base/memory.h"
#include "raster/color_ops.h"
#include "raster/screen.h"

namespace kx {
namespace {

// One entry per low four bits of each component, holding the triple it was found for.
struct Fit {
    uint8_t valid, r, g, b, color;
};
constexpr uint32_t kFitEntries = 4096;

Fit* fits = nullptr;

// Components 16 apart share a slot: (5, 0, 0) and (21, 0, 0) both give 1280, and the later fit
// replaces the earlier.
Fit& fit_slot(int r, int g, int b) {
    return fits[((r & 15) << 8) | ((g & 15) << 4) | (b & 15)];
}

uint8_t search(int r, int g, int b) {
    const uint8_t rgb[3] = {uint8_t(r), uint8_t(g), uint8_t(b)};
    return uint8_t(closest_color(rgb, *render_screen->cmap, 256));
}

}  // namespace

bool effect_fit_begin() {
    if (fits) return true;
    fits = static_cast<Fit*>(mem_alloc_reported(kFitEntries * sizeof(Fit)));
    if (!fits) return false;
    effect_fit_new_frame();
    return true;
}

void effect_fit_end() {
    mem_free_if(fits);
    fits = nullptr;
}

void effect_fit_new_frame() {
    // Zeroing resets valid, without which an empty slot would pass for a stored (0, 0, 0).
    if (fits) std::memset(static_cast<void*>(fits), 0, kFitEntries * sizeof(Fit));
}

uint8_t nearest_rgb(int r, int g, int b) {
    if (!fits || r < 0 || g < 0 || b < 0 || r > 63 || g > 63 || b > 63) return search(r, g, b);
    Fit& slot = fit_slot(r, g, b);
    if (!(slot.valid && slot.r == r && slot.g == g && slot.b == b))
        slot = Fit{1, uint8_t(r), uint8_t(g), uint8_t(b), search(r, g, b)};
    return slot.color;
}

EffectRgb rgb_of_pixel(uint8_t i) {
    const uint8_t* entry = render_screen->cmap->rgb.data() + 3 * size_t(i);
    return EffectRgb{entry[0], entry[1], entry[2]};
}

}  // namespace kx
