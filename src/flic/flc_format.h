// FLC files, the flics of later animation programs: the same frame records as an FLI, on a
// picture of any size, with colours of 8 bits a component, a word-oriented delta chunk and the
// time between frames in milliseconds. Frames decode onto a canvas of the file's size; the
// program takes them from there.
#pragma once

#include <array>
#include <cstdint>

#include "flic/fli_format.h"

namespace kx {

inline constexpr uint16_t kFlcMagic = 0xAF12;
inline constexpr uint16_t kFlcPrefixMagic = 0xF100;  // a record of settings before frame 1

// The chunk types an FLC adds to an FLI's.
inline constexpr uint16_t kChunkColour256 = 4;  // colour packets of 8-bit components
inline constexpr uint16_t kChunkWordDelta = 7;  // line packets of 16-bit pixel pairs
inline constexpr uint16_t kChunkStamp = 18;     // a thumbnail for file browsers, not shown

// The 128-byte header, as far as a reader needs it.
struct FlcHeader {
    uint32_t size = 0;
    uint16_t magic = 0;
    uint16_t frames = 0;  // not counting the ring frame
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    uint16_t flags = 0;
    uint32_t speed_ms = 0;   // milliseconds between frames
    uint32_t frame1_at = 0;  // file offset of the first frame; 0 in older files, meaning 128
};

namespace flc_offset {
inline constexpr uint32_t size = 0, magic = 4, frames = 6, width = 8, height = 10, depth = 12,
                          flags = 14, speed = 16, reserved = 20, frame1_at = 80, frame2_at = 84,
                          reserved_end = 88;
}  // namespace flc_offset
static_assert(flc_offset::reserved_end + 40 == kFlicHeaderBytes);

// Reads the 128 bytes of a header.
FlcHeader read_flc_header(const uint8_t* bytes);

// The time between frames in jiffies of the program clock (70 a second), rounded; a speed that
// is not 0 stays at least one jiffy.
uint16_t flc_speed_jiffies(uint32_t speed_ms);

// A picture of any size with its 256 colours of 8 bits a component (0..255).
struct FlcCanvas {
    uint8_t* pixels = nullptr;  // width × height, lines width bytes apart
    uint32_t width = 0;
    uint32_t height = 0;
    std::array<uint8_t, 768> rgb{};
};

inline constexpr uint32_t kFlcMostCanvasPixels = 1u << 30;

// Applies the chunks of one frame record to the canvas (of at most kFlcMostCanvasPixels), reading
// only within the record's own size and `available` bytes and writing only within the canvas.
// Colour chunks of 6-bit components are widened as the display shows them; postage stamps and
// unknown chunks are stepped over.
void flc_play_frame(FlcCanvas* canvas, const uint8_t* record, uint32_t available);

}  // namespace kx
