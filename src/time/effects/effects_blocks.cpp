// Pixelate and Crop: the picture covered with blocks of their average colour, and everything
// outside a box cleared to the key colour.
#include <algorithm>
#include <cstdint>

#include "base/settings.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "raster/screen.h"
#include "time/effects/effect_fit.h"
#include "time/effects/effects.h"

namespace kx {
namespace {

int unit_w = 1, unit_h = 1;

struct Box {
    int x0 = 0, y0 = 0, x1 = 319, y1 = 199;
};
Box crop_box;

// One component's average over a block: each row's rounded mean, the rows' means summed and
// their rounded mean taken.
struct Sums {
    int r = 0, g = 0, b = 0;
};

void fill_block_with_average(int bx, int by, int w, int h) {
    uint8_t* p = render_screen->pixels;
    Sums rows;
    for (int y = by; y < by + h; ++y) {
        Sums row;
        for (int x = bx; x < bx + w; ++x) {
            const EffectRgb c = rgb_of_pixel(p[y * 320 + x]);
            row.r += c.r;
            row.g += c.g;
            row.b += c.b;
        }
        rows.r += (row.r + w / 2) / w;
        rows.g += (row.g + w / 2) / w;
        rows.b += (row.b + w / 2) / w;
    }
    const uint8_t colour =
        nearest_rgb((rows.r + h / 2) / h, (rows.g + h / 2) / h, (rows.b + h / 2) / h);
    for (int y = by; y < by + h; ++y) std::fill_n(p + y * 320 + bx, w, colour);
}

// Paints x0..x1 of rows y0..y1 through the ink engine, skipping an empty range.
void paint_rows(int x0, int x1, int y0, int y1) {
    if (x0 > x1) return;
    for (int y = y0; y <= y1; ++y) ink_span(y, x0, x1);
}

}  // namespace

void set_pixelate_unit(int w, int h) {
    unit_w = std::clamp(w, 1, 320);
    unit_h = std::clamp(h, 1, 200);
}

void pixelate_op(int16_t, int16_t, int16_t) {
    effect_fit_new_frame();
    for (int by = 0; by < 200; by += unit_h) {
        for (int bx = 0; bx < 320; bx += unit_w)
            fill_block_with_average(bx, by, std::min(unit_w, 320 - bx), std::min(unit_h, 200 - by));
    }
}

void set_crop_box(int x0, int y0, int x1, int y1) {
    crop_box = Box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

void crop_op(int16_t, int16_t, int16_t) {
    // The key colour goes down through the Opaque ink whatever ink and colour are chosen; both
    // come back afterwards.
    const uint16_t ink = settings.get(field::ink);
    const uint16_t colour = settings.get(field::ccolor);
    settings.set(field::ink, uint16_t(kInkOpaque));
    settings.set(field::ccolor, settings.get(field::key_color));
    if (ink_begin()) {
        grad_bounds_screen();
        const Box& b = crop_box;
        paint_rows(0, 319, 0, b.y0 - 1);
        paint_rows(0, 319, b.y1 + 1, 199);
        paint_rows(0, b.x0 - 1, std::max(b.y0, 0), std::min(b.y1, 199));
        paint_rows(b.x1 + 1, 319, std::max(b.y0, 0), std::min(b.y1, 199));
        ink_end();
    }
    settings.set(field::ink, ink);
    settings.set(field::ccolor, colour);
}

}  // namespace kx
