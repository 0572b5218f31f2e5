// 8-bit indexed PNG files carrying a 256-entry palette, for screenshots and frame exchange.
// Palette components inside the program are 0..63; in the file they are 0..255.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

// 0..63 to 0..255 by bit replication, so 63 becomes 255 and 0 stays 0.
inline uint8_t widen6(uint8_t v) { return uint8_t((v << 2) | (v >> 4)); }
inline uint8_t narrow8(uint8_t v) { return uint8_t(v >> 2); }

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;   // width * height indices
    std::vector<uint8_t> palette;  // 768 bytes, 6-bit components
};

// Writes pixels with a 6-bit palette of 768 bytes; false (and a message in *error) on failure.
bool write_indexed_png(const std::string& path, const uint8_t* pixels, int width, int height,
                       const uint8_t* palette6, std::string* error);
// Reads an 8-bit (or smaller) indexed PNG; other colour types are refused with a message.
// The image's pixel and palette buffers are reused when they are big enough.
bool read_indexed_png(const std::string& path, IndexedImage* image, std::string* error);
// Reads only as far as the header: the width and height, and the refusals of read_indexed_png
// that its header shows; the pixels and palette are left alone.
bool read_indexed_png_header(const std::string& path, IndexedImage* image, std::string* error);

}  // namespace kx
