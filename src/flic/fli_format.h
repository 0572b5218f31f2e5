// The FLI file layout: the file header, the frame record header and the chunk header, with the
// chunk types. The temporary flic keeps its frames in exactly these frame records, so both the
// FLI reader and writer and the temporary flic go through the helpers here. Records are read
// and written field by field, little-endian, never by copying a struct.
#pragma once

#include <array>
#include <cstdint>

#include "base/byte_order.h"

namespace kx {

inline constexpr uint16_t kFliMagic = 0xAF11;        // an FLI file
inline constexpr uint16_t kTempFlicMagic = 0x971F;   // the temporary flic
inline constexpr uint16_t kFrameMagic = 0xF1FA;      // every frame record

inline constexpr uint32_t kFlicHeaderBytes = 128;
inline constexpr uint32_t kFrameHeaderBytes = 16;
inline constexpr uint32_t kChunkHeaderBytes = 6;

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;
inline constexpr uint32_t kPictureBytes = 64000;
inline constexpr uint32_t kColorMapBytes = 768;

// Every buffer that holds one frame record has this many bytes; a frame record read from a file
// must be shorter.
inline constexpr uint32_t kFrameBufferBytes = 65060;
// A full colour chunk plus a copy chunk: the largest record the encoder makes.
inline constexpr uint32_t kColourChunkKeyBytes = kChunkHeaderBytes + 2 + 2 + kColorMapBytes;
inline constexpr uint32_t kCopyChunkBytes = kChunkHeaderBytes + kPictureBytes;
inline constexpr uint32_t kLargestFrameBytes =
    kFrameHeaderBytes + kColourChunkKeyBytes + kCopyChunkBytes;
static_assert(kColourChunkKeyBytes == 778);
static_assert(kCopyChunkBytes == 64006);
static_assert(kLargestFrameBytes == 64800);
static_assert(kLargestFrameBytes < kFrameBufferBytes);

// Chunk types.
inline constexpr uint16_t kChunkWordRun = 1;          // decoded only
inline constexpr uint16_t kChunkSkipRun = 10;         // decoded only
inline constexpr uint16_t kChunkColour = 11;
inline constexpr uint16_t kChunkLineDelta = 12;
inline constexpr uint16_t kChunkBlack = 13;           // first frame of a new temporary flic
inline constexpr uint16_t kChunkDefaultColours = 14;  // decoded only
inline constexpr uint16_t kChunkByteRun = 15;
inline constexpr uint16_t kChunkCopy = 16;

// The streaming writer sets this flag once the file ends with its ring frame.
inline constexpr uint16_t kFlicFlagsFinished = 3;

struct FlicHeader {
    uint32_t size = 0;        // 128 plus every frame, the ring frame included
    uint16_t magic = 0;
    uint16_t frames = 0;      // not counting the ring frame
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t depth = 0;
    uint16_t flags = 0;
    uint16_t speed = 0;       // jiffies between frames
    std::array<uint8_t, 4> reserved_a{};
    uint32_t index_capacity = 0;  // used only inside the temporary flic
    std::array<uint8_t, 102> reserved_b{};
};

struct FrameHeader {
    uint32_t size = 0;  // the whole record, this header included
    uint16_t magic = 0;
    uint16_t chunks = 0;
    std::array<uint8_t, 8> reserved{};
};

struct ChunkHeader {
    uint32_t size = 0;  // the whole chunk, this header included
    uint16_t type = 0;
};

// Field offsets in the file; the last field of each record ends where the file says it does.
namespace fli_offset {
inline constexpr uint32_t size = 0, magic = 4, frames = 6, width = 8, height = 10, depth = 12,
                          flags = 14, speed = 16, reserved_a = 18, index_capacity = 22,
                          reserved_b = 26;
inline constexpr uint32_t frame_size = 0, frame_magic = 4, frame_chunks = 6, frame_reserved = 8;
inline constexpr uint32_t chunk_size = 0, chunk_type = 4;
}  // namespace fli_offset
static_assert(fli_offset::reserved_b + std::tuple_size_v<decltype(FlicHeader::reserved_b)> ==
              kFlicHeaderBytes);
static_assert(fli_offset::frame_reserved + std::tuple_size_v<decltype(FrameHeader::reserved)> ==
              kFrameHeaderBytes);
static_assert(fli_offset::chunk_type + 2 == kChunkHeaderBytes);


// Each reads or writes exactly the record's byte count (128, 16 or 6 bytes).
FlicHeader read_flic_header(const uint8_t* bytes);
void write_flic_header(const FlicHeader& header, uint8_t* bytes);
FrameHeader read_frame_header(const uint8_t* bytes);
void write_frame_header(const FrameHeader& header, uint8_t* bytes);
ChunkHeader read_chunk_header(const uint8_t* bytes);
void write_chunk_header(const ChunkHeader& header, uint8_t* bytes);

}  // namespace kx
