// Colour fitting for the inks: the RGB fit cache with its dither carry, the index fit table, the
// tint, and the small numeric helpers the inks share.
#include <algorithm>
#include <array>
#include <cstring>

#include "base/memory.h"
#include "base/settings.h"
#include "paint/ink.h"
#include "paint/ink_internal.h"
#include "paint/paint_fields.h"
#include "raster/color_ops.h"
#include "raster/screen.h"

namespace kx {
namespace {

// One entry of the RGB fit cache: the triple it was computed for and the colour it gave.
struct RgbFit {
    uint8_t valid;
    uint8_t r, g, b;
    uint16_t color;
};
static_assert(sizeof(RgbFit) == 6);
constexpr int kRgbFitEntries = 4096;

RgbFit* rgb_cache = nullptr;
IndexFitTable* index_table = nullptr;
int16_t carry[3] = {0, 0, 0};  // dither error carried to the next fit, red, green, blue
Rgb tint{0, 0, 0};
uint16_t seed = 0;

// The colour map split into three planes while an operation's fit tables exist, so that the
// search for the closest colour runs over all 256 entries at once. It gives what closest_color
// gives: the smallest sum of squared differences, the lowest index on a tie. Components are
// 0..63, so every sum (at most 3 x 63 x 63) fits in 16 bits.
struct ColorPlanes {
    alignas(32) std::array<int16_t, 256> r, g, b;
};
ColorPlanes planes;
bool planes_ready = false;

void make_planes() {
    const uint8_t* rgb = render_screen->cmap->rgb.data();
    for (int i = 0; i < 256; ++i) {
        planes.r[size_t(i)] = rgb[3 * i];
        planes.g[size_t(i)] = rgb[3 * i + 1];
        planes.b[size_t(i)] = rgb[3 * i + 2];
    }
    planes_ready = true;
}

uint8_t closest_in_planes(Rgb c) {
    alignas(32) std::array<int16_t, 256> d;
    const int16_t cr = c.r, cg = c.g, cb = c.b;
    for (size_t i = 0; i < 256; ++i) {
        int16_t dr = int16_t(planes.r[i] - cr), dg = int16_t(planes.g[i] - cg),
                db = int16_t(planes.b[i] - cb);
        d[i] = int16_t(dr * dr + dg * dg + db * db);
    }
    int16_t least = d[0];
    for (size_t i = 1; i < 256; ++i) least = std::min(least, d[i]);
    size_t best = 0;
    while (d[best] != least) ++best;
    return uint8_t(best);
}

bool dither_on() {
    return settings.get(field::dither) != 0;
}
uint8_t closest_of(Rgb c) {
    if (planes_ready && c.r < 64 && c.g < 64 && c.b < 64) return closest_in_planes(c);
    const uint8_t triple[3] = {c.r, c.g, c.b};
    return uint8_t(closest_color(triple, *render_screen->cmap, 256));
}

// The index fit table's colour for source index i, computing it on first use; without a table
// (outside an operation) the fit is computed every time.
template <typename Fit>
uint8_t index_fit(int i, Fit fit) {
    if (!index_table) return fit();
    IndexFit& entry = (*index_table)[uint8_t(i)];
    if (!entry.valid) entry = IndexFit{1, fit()};
    return entry.color;
}

}  // namespace

Rgb rgb_of(int i) {
    const uint8_t* entry = render_screen->cmap->rgb.data() + 3 * uint8_t(i);
    return Rgb{entry[0], entry[1], entry[2]};
}

int16_t rand16() {
    bool high = (seed & 0x8000) != 0;
    seed = uint16_t(seed << 1);  // the bit shifted out is dropped
    if (!high) seed ^= 0x2B41;
    return int16_t(seed);
}

void set_rand_seed(uint16_t value) {
    seed = value;
}

Rgb blend_rgb(Rgb a, Rgb b, int p) {
    auto mix = [p](int u, int v) { return uint8_t((u * (100 - p) + v * p + 50) / 100); };
    return Rgb{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

uint8_t nearest(Rgb c) {
    bool dither = dither_on();
    if (dither) {
        c.r = uint8_t(std::clamp(c.r + carry[0], 0, 63));
        c.g = uint8_t(std::clamp(c.g + carry[1], 0, 63));
        c.b = uint8_t(std::clamp(c.b + carry[2], 0, 63));
    }
    uint8_t got;
    if (rgb_cache) {
        RgbFit& entry = rgb_cache[((c.r & 15) << 8) | ((c.g & 15) << 4) | (c.b & 15)];
        if (!(entry.valid && entry.r == c.r && entry.g == c.g && entry.b == c.b)) {
            entry = RgbFit{1, c.r, c.g, c.b, closest_of(c)};
        }
        got = uint8_t(entry.color);
    } else {
        got = closest_of(c);
    }
    if (dither) {
        // The error travels along the order in which the dots are painted.
        Rgb g = rgb_of(got);
        carry[0] = int16_t((c.r - g.r) * 3 / 4);
        carry[1] = int16_t((c.g - g.g) * 3 / 4);
        carry[2] = int16_t((c.b - g.b) * 3 / 4);
    }
    return got;
}

uint8_t fit_index(const uint8_t* cmap, int i) {
    const uint8_t* entry = cmap + 3 * uint8_t(i);
    Rgb c{entry[0], entry[1], entry[2]};
    if (dither_on()) return nearest(c);
    return index_fit(i, [&] { return closest_of(c); });
}

uint8_t tint_index(int i) {
    Rgb mixed = blend_rgb(rgb_of(i), tint, settings.get(field::ink_strength));
    if (dither_on()) return nearest(mixed);
    return index_fit(i, [&] { return closest_of(mixed); });
}

uint8_t closest_in_cmap(Rgb c) {
    return closest_of(c);
}

void set_tint(Rgb c) {
    tint = c;
}

bool ensure_rgb_cache() {
    if (rgb_cache) return true;
    rgb_cache = static_cast<RgbFit*>(mem_alloc_reported(kRgbFitEntries * sizeof(RgbFit)));
    if (!rgb_cache) return false;
    std::memset(static_cast<void*>(rgb_cache), 0, kRgbFitEntries * sizeof(RgbFit));
    carry[0] = carry[1] = carry[2] = 0;
    make_planes();
    return true;
}

bool ensure_index_table() {
    if (index_table) return true;
    index_table = static_cast<IndexFitTable*>(mem_alloc_reported(sizeof(IndexFitTable)));
    if (!index_table) return false;
    std::memset(static_cast<void*>(index_table), 0, sizeof(IndexFitTable));
    make_planes();
    return true;
}

void free_fit_tables() {
    mem_free_if(rgb_cache);
    rgb_cache = nullptr;
    mem_free_if(index_table);
    index_table = nullptr;
    planes_ready = false;
}

}  // namespace kx
