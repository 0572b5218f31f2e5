// 8-bit indexed PNG files carrying a 256-entry palette, for screenshots and frame exchange, and
// PNG files written a row at a time for pictures too large to hold whole.
// Palette components inside the program are 0..63; in the file they are 0..255.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "raster/screen.h"

namespace kx {

// 0..255 to the display's 0..63 (widen_component of raster/screen.h goes back).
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

// A PNG written row by row through the file services, beside its DOS name, and put in its place
// only when finished: 8-bit indexed on a 6-bit palette, or 8-bit RGB when no palette is given.
// Failures are reported with the file services' messages; an unfinished file is abandoned when
// the writer goes, leaving whatever had the name before.
class PngRowWriter {
  public:
    PngRowWriter();
    ~PngRowWriter();
    PngRowWriter(const PngRowWriter&) = delete;
    PngRowWriter& operator=(const PngRowWriter&) = delete;

    bool begin(const std::string& name, int width, int height, const uint8_t* palette6);
    // `width` indices, or `width` r g b triples of 0..255 for an RGB file.
    bool row(const uint8_t* pixels);
    bool finish();

    struct State;  // what the library's write callback reaches

  private:
    std::unique_ptr<State> state_;
};

}  // namespace kx
