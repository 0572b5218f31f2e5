/*
 * Enlarges pixel rows and whole pictures by repeating pixels; the picture routine widens a source
 * row once, then copies the widened row downward.
 */
#include "support/pixel_scale.h"

#include <algorithm>
#include <cstring>

namespace kx {

void scale_row(const uint8_t* row, int width, int bytes_per_pixel, int factor, uint8_t* out) {
    const size_t pixel = size_t(bytes_per_pixel);
    for (int x = 0; x < width; ++x) {
        for (int k = 0; k < factor; ++k, out += pixel)
            std::memcpy(out, row + size_t(x) * pixel, pixel);
    }
}

std::vector<uint8_t> scale_picture(const uint8_t* pixels, int width, int height, int factor) {
    const size_t out_width = size_t(width) * size_t(factor);
    std::vector<uint8_t> out(out_width * size_t(height) * size_t(factor));
    uint8_t* at = out.data();
    for (int y = 0; y < height; ++y) {
        scale_row(pixels + size_t(y) * size_t(width), width, 1, factor, at);
        // The row's other copies are the first one again.
        for (int k = 1; k < factor; ++k) std::copy_n(at, out_width, at + out_width * size_t(k));
        // Steps over the whole band just filled: at width 320 and factor 2 that is two rows of 640
        // bytes, so 1280.
        at += out_width * size_t(factor);
    }
    return out;
}

}  // namespace kx
