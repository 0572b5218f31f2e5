// Walking a frame record's chunks with every read held inside the record: the frame decoder and
// the browser's thumbnail decoder both go through here, and differ only in where pixels land.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/byte_order.h"
#include "flic/fli_format.h"
#include "raster/screen.h"

namespace kx {

// A bounded view of one chunk's data.
struct ChunkBytes {
    const uint8_t* p;
    const uint8_t* end;

    uint32_t left() const { return uint32_t(end - p); }
    bool has(uint32_t n) const { return left() >= n; }
    uint8_t u8() { return *p++; }
    uint16_t u16() {
        const uint16_t v = get16le(p);
        p += 2;
        return v;
    }
};

// Calls chunk(type, data) for each chunk of the record, of which `available` bytes are held.
// Returns whether the chunks fill the record exactly, as many as it counts, each inside it.
template <class Chunk>
bool for_each_chunk(const uint8_t* record, uint32_t available, Chunk chunk) {
    if (available < kFrameHeaderBytes) return false;
    const FrameHeader frame = read_frame_header(record);
    // Deliberate: the record is read only up to its own size or the bytes the caller holds,
    // whichever is less, so a size field larger than the buffer cannot lead the decoder out.
    const uint32_t record_end = std::min(frame.size, available);
    bool whole = frame.size <= available;
    uint32_t at = kFrameHeaderBytes;
    for (uint16_t k = 0; k < frame.chunks; ++k) {
        if (record_end < at || record_end - at < kChunkHeaderBytes) return false;
        const ChunkHeader header = read_chunk_header(record + at);
        // Deliberate: a chunk smaller than its own header cannot lead to the next chunk, so it
        // ends the record instead of being read again and again at the same place.
        if (header.size < kChunkHeaderBytes) return false;
        // Deliberate: a chunk whose size runs past the record is cut off at the record's end.
        const bool inside = header.size <= record_end - at;
        const uint32_t chunk_end = inside ? at + header.size : record_end;
        whole = whole && inside;
        chunk(header.type, ChunkBytes{record + at + kChunkHeaderBytes, record + chunk_end});
        if (chunk_end == record_end) return whole && k + 1 == frame.chunks;
        at = chunk_end;
    }
    return whole && at == record_end;
}

// Calls run(first entry, triples, count) for each piece of a colour chunk's packets that lands
// inside the 256 entries and inside the chunk. Returns whether every packet lay wholly inside.
template <class Run>
bool for_each_colour_run(ChunkBytes data, Run run) {
    if (!data.has(2)) return false;
    const uint16_t packets = data.u16();
    uint32_t index = 0;  // advanced by skips and entries, never reset between packets
    bool whole = true;
    for (uint16_t k = 0; k < packets; ++k) {
        if (!data.has(2)) return false;
        index += data.u8();
        const uint8_t count_byte = data.u8();
        const uint32_t count = count_byte == 0 ? 256 : count_byte;
        // Deliberate: entries past the 256th and triples past the chunk's end are dropped.
        const uint32_t fit = std::min({count, index < 256 ? 256 - index : 0, data.left() / 3});
        if (fit > 0) run(index, data.p, fit);
        if (!data.has(3 * count)) return false;
        whole = whole && fit == count;
        data.p += 3 * count;
        index += count;
    }
    return whole;
}

// A colour chunk's packets into the map (none: nothing is stored); with `show` each piece also
// goes to the display's palette. Returns whether every packet lay inside the chunk and the 256
// entries, with components of at most 63.
bool decode_colour_packets(ChunkBytes data, ColorMap* map, bool show);

// The pixels a chunk decodes into: `size` bytes from `pixels`, and whether the record so far
// lies wholly inside itself and the picture.
// Deliberate: packets that reach past the last pixel are cut off there instead of running on
// into whatever memory follows the picture.
struct ChunkPixels {
    uint8_t* pixels;  // null when the record is only checked: nothing is written
    uint32_t size;
    bool sound = true;

    void fault() { sound = false; }
    bool fits(uint32_t at, uint32_t n) const { return at <= size && n <= size - at; }
    // Copies up to n bytes from the data to offset `at`; returns false when the data ran out.
    bool copy(uint32_t at, ChunkBytes& data, uint32_t n);
    void fill(uint32_t at, uint8_t v, uint32_t n);
};

// One packet after its signed size byte: a literal copies that many bytes of the data, otherwise
// the next byte is repeated that many times. Moves `at` past the packet's pixels; false when the
// data ran out. `Picture` takes the pixels as ChunkPixels does (copy and fill at an offset).
template <class Picture>
bool apply_packet(Picture& pic, ChunkBytes& data, uint32_t& at, int8_t size, bool literal) {
    const uint32_t n = uint32_t(std::abs(int(size)));  // -128 stands for 128
    if (literal) {
        if (!pic.copy(at, data, n)) return false;
    } else {
        if (!data.has(1)) return false;
        pic.fill(at, data.u8(), n);
    }
    at += n;
    return true;
}

// Line-delta packets on lines `width` pixels apart, `height` lines: a positive size copies that
// many pixels, a negative one repeats one pixel. A packet that runs past its line, or a line past
// the last, is a fault of the record.
void decode_line_delta(ChunkPixels& pic, ChunkBytes data, uint32_t width, uint32_t height);

}  // namespace kx
