#include "raster/color_ops.h"

#include <algorithm>

#include "platform/platform.h"

namespace kx {

int closest_color(const uint8_t* rgb, const uint8_t* cmap, int count) {
    // The differences are taken as signed 8-bit values; components in 0..63 never wrap.
    int best = 0;
    int best_distance = 32000;
    for (int i = 0; i < count; ++i) {
        const uint8_t* entry = cmap + 3 * i;
        int distance = 0;
        for (int c = 0; c < 3; ++c) {
            const int d = int8_t(uint8_t(rgb[c] - entry[c]));
            distance += d * d;
        }
        if (distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    return best;
}

void blur3x3(int x, int y, uint8_t* out_rgb, const uint8_t* pixels, const uint8_t* cmap) {
    constexpr int kWeights[3][3] = {{1, 2, 1}, {2, 4, 2}, {1, 2, 1}};
    // The top and bottom rows stand in for the missing row beyond the picture's edge.
    const int rows[3] = {y == 0 ? y : y - 1, y, y == kDisplayHeight - 1 ? y : y + 1};
    // Deliberate: the columns beyond the left and right edges are clamped to 0 and 319 instead
    // of reading the neighbouring row's end pixel or past the ends of the pixel block.
    const int columns[3] = {std::max(x - 1, 0), x, std::min(x + 1, kDisplayWidth - 1)};
    int sum[3] = {8, 8, 8};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const uint8_t* entry = cmap + 3 * pixels[rows[r] * kDisplayWidth + columns[c]];
            for (int k = 0; k < 3; ++k) sum[k] += kWeights[r][c] * entry[k];
        }
    }
    for (int k = 0; k < 3; ++k) out_rgb[k] = uint8_t(sum[k] >> 4);
}

}  // namespace kx
