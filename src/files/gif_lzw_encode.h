// The LZW coder of GIF image data: a block of pixels becomes the data sub-blocks that follow an
// image's minimum-code-size byte. Any picture, frame or part of one can be coded with it; the
// bytes it makes are fixed by the steps in gif_lzw_encode.cpp, so the same pixels always give
// the same file.
#pragma once

#include <cstdint>

namespace kx {

// Receives the next `count` bytes of coded output; false when they could not be written, which
// ends the coding with write_failed.
using GifByteSink = bool (*)(void* context, const uint8_t* bytes, uint32_t count);

enum class GifEncodeResult { ok, bad_code_size, no_memory, write_failed };

// The minimum code size the coder works with for `min_code_size`: 1 becomes 2; 0 when it cannot
// code at that size (outside 1 to 9). The caller writes this value before the data.
int gif_lzw_code_size(int min_code_size);

// Codes `count` pixels in the order given, each below 2 to the power of the code size, into
// sub-blocks (a length byte, then that many bytes) ended by a length byte 0, handed to `sink`
// as they are made. The string table comes from the allocator for the call; when it cannot,
// the allocator has already told the user.
GifEncodeResult gif_lzw_encode(const uint8_t* pixels, uint32_t count, int min_code_size,
                               GifByteSink sink, void* context);

}  // namespace kx
