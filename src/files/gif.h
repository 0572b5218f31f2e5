// GIF87a pictures: a 320 by 200 image with its 256-colour map, exchanged with other programs.
#pragma once

#include <cstdint>
#include <string>

#include "raster/screen.h"

namespace kx {

// The file as written: a 13-byte header, the 768-byte colour table, ',' and the 9-byte image
// descriptor, the minimum code size, the data sub-blocks and ';'.
inline constexpr uint32_t kGifHeaderBytes = 13;
inline constexpr uint32_t kGifColorTableBytes = 768;
inline constexpr uint32_t kGifDescriptorBytes = 9;
inline constexpr uint32_t kGifDescriptorAt = kGifHeaderBytes + kGifColorTableBytes + 1;
inline constexpr uint32_t kGifCodeSizeAt = kGifDescriptorAt + kGifDescriptorBytes;
static_assert(kGifDescriptorAt == 782);
static_assert(kGifCodeSizeAt == 791);
// Codes grow to 12 bits at most.
inline constexpr int kGifLargestCodeBits = 12;
inline constexpr uint16_t kGifWidth = 320;
inline constexpr uint16_t kGifHeight = 200;

// Writes the row_bytes x height pixels of `screen` (a full 320 by 200 picture) and its colour
// map as a GIF87a file. The file is written beside `name` and renamed over it only when every
// byte reached the disk, so a failure, which is reported, leaves an old file as it was.
bool gif_save(const std::string& name, const Screen& screen);

// Loads a 320 by 200 GIF87a image into `screen` (a full picture) and its colour map; when
// `screen` is the render_screen the display palette shows the new colours. Every failure but
// a file that cannot be opened is reported, and leaves the picture and its colours unchanged.
bool gif_load(const std::string& name, Screen* screen);

// True when the last gif_load refused its file for its revision or its size: a GIF the picture
// import reads.
bool gif_refused_as_other_kind();

}  // namespace kx
