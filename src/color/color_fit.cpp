#include "color/color_fit.h"

#include <array>

#include "base/settings.h"
#include "color/color_fields.h"
#include "color/palette_math.h"
#include "raster/bulk.h"
#include "raster/color_ops.h"

namespace kx {
namespace {

// The nearest entry to rgb other than skip; the lowest index wins a tie.
int closest_color_except(const uint8_t* rgb, const ColorMap& map, int skip) {
    int best = skip == 0 ? 1 : 0;
    int best_distance = 32000;
    for (int i = 0; i < 256; ++i) {
        if (i == skip) continue;
        const int d = color_distance(rgb, &map.rgb[size_t(3 * i)]);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

void fit_table(const ColorMap& old_map, const ColorMap& new_map, uint8_t* table, int key) {
    for (int i = 0; i < 256; ++i) {
        const uint8_t* rgb = &old_map.rgb[size_t(3 * i)];
        int fit = closest_color(rgb, new_map, 256);
        if (key != kNoKeyColor) {
            // Deliberate: when the nearest colour is the key colour the search goes on without
            // it, instead of retrying once with the key colour disguised, which can land on the
            // key colour again and make an ordinary colour transparent.
            if (i == key)
                fit = key;
            else if (fit == key)
                fit = closest_color_except(rgb, new_map, key);
        }
        table[i] = uint8_t(fit);
    }
}

void fit_picture(Screen* screen, const ColorMap& new_map, const ColorMap& old_map, int key) {
    std::array<uint8_t, 256> table;
    fit_table(old_map, new_map, table.data(), key);
    xlat_bytes(table.data(), screen->pixels, uint32_t(int32_t(screen->row_bytes) * screen->height));
}

void palette_changed() {
    if (settings.get(field::fit_colors) == 0) return;
    fit_picture(render_screen, *render_screen->cmap, *undo_screen.cmap);
}

}  // namespace kx
