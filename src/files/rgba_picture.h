// A picture of 8-bit red, green, blue and alpha, row after row: what pictures from elsewhere are
// decoded into before they are scaled onto the screen.
#pragma once

#include <cstdint>
#include <vector>

namespace kx {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bytes;  // width × height × 4
};

// Pictures larger than this would need more memory than a picture of this program is worth.
inline constexpr int64_t kMostImportPixels = 64ll << 20;

}  // namespace kx
