// Shrink x2 and Expand x2: the picture at half and at double size, new colours fitted.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/memory.h"
#include "base/settings.h"
#include "paint/paint_fields.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "time/effects/effect_fit.h"
#include "time/effects/effects.h"

namespace kx {
namespace {

EffectRgb rgb_at(const uint8_t* pixels, int x, int y) {
    return rgb_of_pixel(pixels[y * 320 + x]);
}

// The fitted colour halfway between two pixels: the component sums halved, truncated.
uint8_t mid(EffectRgb a, EffectRgb b) {
    return nearest_rgb((a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2);
}

}  // namespace

void shrink_op(int16_t, int16_t, int16_t) {
    effect_fit_new_frame();
    uint8_t* p = render_screen->pixels;
    // Row y / 2 and column x / 2 are never ahead of the pixels still to be read, so the halves
    // can be written in place.
    for (int y = 0; y < 200; y += 2) {
        for (int x = 0; x < 320; x += 2) {
            const EffectRgb a = rgb_at(p, x, y), b = rgb_at(p, x + 1, y), c = rgb_at(p, x, y + 1),
                            d = rgb_at(p, x + 1, y + 1);
            p[(y / 2) * 320 + x / 2] =
                nearest_rgb((a.r + b.r + c.r + d.r) / 4, (a.g + b.g + c.g + d.g) / 4,
                            (a.b + b.b + c.b + d.b) / 4);
        }
    }
    const uint8_t key = settings.get(field::key_color);
    fill_rect(p, 0, 100, 320, 100, key);
    fill_rect(p, 160, 0, 160, 100, key);
}

void expand_op(int16_t, int16_t, int16_t) {
    effect_fit_new_frame();
    // Deliberate: an origin from a damaged settings record that lies left of or above the
    // picture is taken as 0, as one beyond 159 or 99 is taken as those.
    const int ox = std::clamp<int>(settings.get_signed(field::zoom_x), 0, 159);
    const int oy = std::clamp<int>(settings.get_signed(field::zoom_y), 0, 99);
    uint8_t* copy = static_cast<uint8_t*>(mem_alloc_reported(64000));
    if (!copy) return;  // the picture stays as it was
    std::memcpy(copy, render_screen->pixels, 64000);
    const uint8_t* src = copy;
    uint8_t* dst = render_screen->pixels;
    for (int j = 0; j < 100; ++j) {
        for (int i = 0; i < 160; ++i) {
            const int x = ox + i, y = oy + j;
            const EffectRgb s = rgb_at(src, x, y);
            uint8_t* out = dst + (2 * j) * 320 + 2 * i;
            out[0] = src[y * 320 + x];
            out[1] = mid(s, rgb_at(src, x + 1, y));
            out[320] = mid(s, rgb_at(src, x, y + 1));
            out[321] = mid(s, rgb_at(src, x + 1, y + 1));
        }
    }
    mem_free(copy);
}

}  // namespace kx
