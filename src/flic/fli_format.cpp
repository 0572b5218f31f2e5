/*
 * Converts the file, frame and chunk headers between raw bytes and structs, each reader paired
 * with a writer that uses the same offsets. Nothing is validated: magics, sizes and counts pass
 * through as found, so judging them is left to the caller, who must also supply room for the whole
 * header. No state is kept between calls.
 */
#include "flic/fli_format.h"

#include <algorithm>

namespace kx {

namespace off = fli_offset;

FlicHeader read_flic_header(const uint8_t* b) {
    FlicHeader h;
    h.size = get32le(b + off::size);
    h.magic = get16le(b + off::magic);
    h.frames = get16le(b + off::frames);
    h.width = get16le(b + off::width);
    h.height = get16le(b + off::height);
    h.depth = get16le(b + off::depth);
    h.flags = get16le(b + off::flags);
    h.speed = get16le(b + off::speed);
    // Reserved bytes are carried along, so a header read and written back reproduces all 128
    // bytes.
    std::copy_n(b + off::reserved_a, h.reserved_a.size(), h.reserved_a.begin());
    h.index_capacity = get32le(b + off::index_capacity);
    std::copy_n(b + off::reserved_b, h.reserved_b.size(), h.reserved_b.begin());
    return h;
}

void write_flic_header(const FlicHeader& h, uint8_t* b) {
    put32le(b + off::size, h.size);
    put16le(b + off::magic, h.magic);
    put16le(b + off::frames, h.frames);
    put16le(b + off::width, h.width);
    put16le(b + off::height, h.height);
    put16le(b + off::depth, h.depth);
    put16le(b + off::flags, h.flags);
    put16le(b + off::speed, h.speed);
    std::copy(h.reserved_a.begin(), h.reserved_a.end(), b + off::reserved_a);
    put32le(b + off::index_capacity, h.index_capacity);
    std::copy(h.reserved_b.begin(), h.reserved_b.end(), b + off::reserved_b);
}

FrameHeader read_frame_header(const uint8_t* b) {
    FrameHeader h;
    h.size = get32le(b + off::frame_size);
    h.magic = get16le(b + off::frame_magic);
    h.chunks = get16le(b + off::frame_chunks);
    std::copy_n(b + off::frame_reserved, h.reserved.size(), h.reserved.begin());
    return h;
}

// An empty frame, size 16 with no chunks, becomes 10 00 00 00 FA F1 00 00 and eight zero bytes.
void write_frame_header(const FrameHeader& h, uint8_t* b) {
    put32le(b + off::frame_size, h.size);
    put16le(b + off::frame_magic, h.magic);
    put16le(b + off::frame_chunks, h.chunks);
    std::copy(h.reserved.begin(), h.reserved.end(), b + off::frame_reserved);
}

// The bytes 0A 03 00 00 0B 00 give size 778 and type 11.
ChunkHeader read_chunk_header(const uint8_t* b) {
    return ChunkHeader{get32le(b + off::chunk_size), get16le(b + off::chunk_type)};
}

void write_chunk_header(const ChunkHeader& h, uint8_t* b) {
    put32le(b + off::chunk_size, h.size);
    put16le(b + off::chunk_type, h.type);
}

}  // namespace kx
