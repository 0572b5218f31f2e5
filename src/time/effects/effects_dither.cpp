// Engrave and Lace: the picture in black and white by error diffusion, each passing the error
// on in its own pattern. Two rows of errors are used in turn, the one for the row being done
// and the one for the row under it.
#include <array>
#include <cstddef>
#include <cstdint>

#include "raster/screen.h"
#include "time/effects/effect_fit.h"
#include "time/effects/effects.h"

namespace kx {
namespace {

// Entry x + 1 belongs to column x, so the column left of the first (x - 1 = -1) and the one
// right of the last (x + 1 = 320) both have an entry.
// Deliberate: with the offset of one no error is ever read or written outside the rows, and no
// pixel left of column 0 is read.
constexpr int kErrorEntries = 322;
using ErrorRow = std::array<int, kErrorEntries>;

// n (0..189 plus the carried error) becomes 0 below the half, else 1 with 189 taken off.
uint8_t threshold(int& n) {
    if (n < 94) return 0;
    n -= 189;
    return 1;
}

void engrave_spread(int n, int x, ErrorRow& row, ErrorRow& next) {
    const int h = (n + 2) / 4;
    row[size_t(x + 2)] += h;
    next[size_t(x)] = h;
    next[size_t(x + 1)] = h;
    next[size_t(x + 2)] = n - 3 * h;
}

void lace_spread(int n, int x, ErrorRow& row, ErrorRow& next) {
    const int h = (3 * n + 4) / 8;
    row[size_t(x + 2)] += h;
    next[size_t(x + 1)] += h;
    next[size_t(x + 2)] = n - 2 * h;
}

using Spread = void (*)(int n, int x, ErrorRow& row, ErrorRow& next);

void diffuse(Spread spread) {
    std::array<ErrorRow, 2> rows{};
    uint8_t* p = render_screen->pixels;
    for (int y = 0; y < 200; ++y) {
        ErrorRow& row = rows[size_t(y & 1)];
        ErrorRow& next = rows[size_t((y + 1) & 1)];
        next.fill(0);
        for (int x = 0; x < 320; ++x) {
            uint8_t& pixel = p[y * 320 + x];
            const EffectRgb c = rgb_of_pixel(pixel);
            int n = row[size_t(x + 1)] + c.r + c.g + c.b;
            pixel = threshold(n);
            spread(n, x, row, next);
        }
    }
    ColorMap& map = *render_screen->cmap;
    for (int k = 0; k < 3; ++k) {
        map.rgb[size_t(k)] = 0;
        map.rgb[size_t(3 + k)] = 63;
    }
}

}  // namespace

void engrave_op(int16_t, int16_t, int16_t) {
    diffuse(engrave_spread);
}
void lace_op(int16_t, int16_t, int16_t) {
    diffuse(lace_spread);
}

}  // namespace kx
