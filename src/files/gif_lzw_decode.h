// The LZW decoder of GIF image data: reads an image's minimum code size and its data sub-blocks
// from a buffered file and hands the pixels on a line at a time.
#pragma once

#include <cstdint>

#include "base/buf_file.h"

namespace kx {

// Receives each line of `count` pixels: full lines of the image's width, and at the end a
// partly filled last line.
using GifLineSink = void (*)(void* context, const uint8_t* pixels, uint16_t count);

enum class GifDecodeResult {
    ok,         // an end code, or an empty sub-block, ended the data
    truncated,  // the file ended inside the data, or the minimum code size is not 2 to 9
    damaged,    // a code that names no string yet
    no_memory,  // reported by the allocator
};

// Decodes one image `width` pixels wide (1 or more) from the minimum-code-size byte on.
GifDecodeResult gif_lzw_decode(BufFile& in, uint16_t width, GifLineSink sink, void* context);

}  // namespace kx
