// Walking a frame record's chunks with every read held inside the record: the frame decoder and
// the browser's thumbnail decoder both go through here, and differ only in where pixels land.
#pragma once

#include <algorithm>
#include <cstdint>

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

// A colour chunk's packets into the map (none: nothing is stored); with `show` each piece also
// goes to the display's palette. Returns whether every packet lay inside the chunk and the 256
// entries, with components of at most 63.
bool decode_colour_packets(ChunkBytes data, ColorMap* map, bool show);

}  // namespace kx
