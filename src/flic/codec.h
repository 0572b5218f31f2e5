// The frame codec: builds one frame record from a previous and a current picture (or from a
// current picture alone, for a key frame) and applies a frame record to a Screen.
//
// A picture is a 64000-byte block of 320 by 200 pixels, 320 bytes per line; a map is a 256-entry
// ColorMap with components 0..63. The encoders write straight into the caller's frame buffer and
// never allocate.
#pragma once

#include <cstdint>

#include "flic/fli_format.h"
#include "raster/screen.h"

namespace kx {

enum class FrameKind { key, delta };

// Builds one frame record at the start of `buffer` (at least kFrameBufferBytes long) and returns
// its size in bytes. For a key frame `prev_pixels` and `prev_map` are not used and may be null.
// Never fails: pixel data that would reach 60000 bytes becomes a copy chunk.
uint32_t flic_make_frame(uint8_t* buffer, const uint8_t* prev_pixels, const ColorMap* prev_map,
                         const uint8_t* pixels, const ColorMap* map, FrameKind kind);

// Applies the chunks of the frame record at `record` to the Screen's pixels and colour map. The
// record is read only within its own `size` and within `available` bytes, whichever is less;
// chunks and packets that reach past either, or past the Screen's pixels, are cut off there.
// With `show` set it waits for the vertical retrace first and loads colour chunks into the
// display palette as it goes.
void flic_play_frame(Screen* screen, const uint8_t* record, uint32_t available, bool show);

// The strict reading of the same walk, writing nothing: whether the record holds exactly the
// chunks it counts, each of a known type and inside the record, each packet inside its chunk, a
// 320 by 200 picture and, for line-delta and byte-run packets, its line, and every colour inside
// the 256 entries with components of at most 63. What it refuses, flic_play_frame cuts off or
// steps over.
bool flic_frame_sound(const uint8_t* record, uint32_t available);
// Both at once on a 320 by 200 Screen, without show: the record applied as flic_play_frame
// applies it, and whether it was sound.
bool flic_play_frame_checked(Screen* screen, const uint8_t* record, uint32_t available);

// The map that the default-colours chunk restores: the program's default colour map, in every
// program that decodes frames, unless another is set here (nullptr goes back to it).
void flic_set_default_cmap(const ColorMap* map);

// The pixel-chunk encoders below return the end of the data they wrote (padded to even length),
// or one of these results. The unchanged result is two bytes past `out`, so that the chunk it
// makes is 8 bytes long and is dropped; no real chunk is ever 8 bytes long.
inline uint8_t* pack_unchanged_result(uint8_t* out) { return out + 2; }
inline constexpr uint8_t* kPackGaveUp = nullptr;  // the data would reach 60000 bytes
inline constexpr uint32_t kPackGiveUpBytes = 60000;

// Colour chunk data for the entries that differ between `old_map` and `new_map` (each `entries`
// triples); the unchanged result when the maps are equal.
uint8_t* pack_colour_delta(const uint8_t* old_map, const uint8_t* new_map, uint8_t* out,
                           int entries);
// Line-delta chunk data from `old_pixels` to `new_pixels`; the unchanged result when they are
// equal, kPackGaveUp when the data would reach 60000 bytes.
uint8_t* pack_line_delta(const uint8_t* old_pixels, const uint8_t* new_pixels, uint8_t* out,
                         int width, int height);
// Byte-run chunk data of the whole picture; kPackGaveUp when it would reach 60000 bytes.
uint8_t* pack_byte_run(const uint8_t* pixels, uint8_t* out, int width, int height);

}  // namespace kx
