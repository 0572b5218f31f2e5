#include "flic/flc_format.h"

#include <algorithm>
#include <cstring>

#include "base/byte_order.h"
#include "flic/frame_chunks.h"
#include "raster/screen.h"

namespace kx {

FlcHeader read_flc_header(const uint8_t* b) {
    FlcHeader h;
    h.size = get32le(b + flc_offset::size);
    h.magic = get16le(b + flc_offset::magic);
    h.frames = get16le(b + flc_offset::frames);
    h.width = get16le(b + flc_offset::width);
    h.height = get16le(b + flc_offset::height);
    h.depth = get16le(b + flc_offset::depth);
    h.flags = get16le(b + flc_offset::flags);
    h.speed_ms = get32le(b + flc_offset::speed);
    h.frame1_at = get32le(b + flc_offset::frame1_at);
    return h;
}

uint16_t flc_speed_jiffies(uint32_t speed_ms) {
    if (speed_ms == 0) return 0;
    const uint64_t jiffies = (uint64_t(speed_ms) * 70 + 500) / 1000;
    return uint16_t(std::clamp<uint64_t>(jiffies, 1, 0xFFFF));
}

namespace {

using Bytes = ChunkBytes;

ChunkPixels pixels_of(FlcCanvas* c) {
    return ChunkPixels{c->pixels, c->width * c->height};
}

void decode_colours(FlcCanvas* c, Bytes data, bool six_bits) {
    for_each_colour_run(data, [&](uint32_t index, const uint8_t* triples, uint32_t count) {
        uint8_t* to = c->rgb.data() + 3 * index;
        for (uint32_t i = 0; i < 3 * count; ++i) {
            to[i] = six_bits ? widen_component(std::min<uint8_t>(triples[i], 63)) : triples[i];
        }
    });
}

// Byte-run packets: each line takes packets until it is full, whatever the count byte at its
// start says (a line of a wide picture may need more than 255). A positive size repeats one
// pixel, a negative one copies; both are cut off at the line's end.
void decode_byte_run(FlcCanvas* c, Bytes data) {
    ChunkPixels pic = pixels_of(c);
    for (uint32_t y = 0; y < c->height; ++y) {
        if (!data.has(1)) return;
        data.u8();  // the count of packets, not relied on
        const uint32_t line = y * c->width;
        for (uint32_t x = 0; x < c->width;) {
            if (!data.has(1)) return;
            const int8_t size = int8_t(data.u8());
            const uint32_t n = uint32_t(std::abs(int(size)));
            const uint32_t kept = std::min(n, c->width - x);
            if (size < 0) {
                if (!pic.copy(line + x, data, kept)) return;
                if (!data.has(n - kept)) return;
                data.p += n - kept;
            } else if (size > 0) {
                if (!data.has(1)) return;
                pic.fill(line + x, data.u8(), kept);
            }
            if (n == 0) return;  // a packet that covers nothing: the rest cannot be trusted
            x += n;
        }
    }
}

// Word-delta packets. Each described line starts with opcode words: the top two bits 11 skip
// lines, 10 set the line's last pixel, 00 give the number of packets that follow. A packet is a
// skip of pixels and a signed count of words: positive copies them, negative repeats one.
void decode_word_delta(FlcCanvas* c, Bytes data) {
    ChunkPixels pic = pixels_of(c);
    if (!data.has(2)) return;
    uint32_t lines = data.u16();
    uint32_t y = 0;
    while (lines > 0 && y < c->height) {
        if (!data.has(2)) return;
        const uint16_t word = data.u16();
        const uint32_t line = y * c->width;
        switch (word & 0xC000) {
            case 0xC000:
                y += 0x10000u - word;  // minus the lines skipped
                continue;
            case 0x8000:
                pic.fill(line + c->width - 1, uint8_t(word), 1);
                continue;
            case 0x4000:
                return;  // not a defined opcode: the rest cannot be trusted
            default:
                break;
        }
        uint32_t x = line;
        for (uint16_t k = 0; k < word; ++k) {
            if (!data.has(2)) return;
            x += data.u8();
            const int8_t count = int8_t(data.u8());
            if (count >= 0) {
                if (!pic.copy(x, data, 2 * uint32_t(count))) return;
                x += 2 * uint32_t(count);
            } else {
                if (!data.has(2)) return;
                const uint8_t low = data.u8();
                const uint8_t high = data.u8();
                for (int i = 0; i < -count; ++i) {
                    pic.fill(x++, low, 1);
                    pic.fill(x++, high, 1);
                }
            }
        }
        ++y;
        --lines;
    }
}

void decode_chunk(FlcCanvas* c, uint16_t type, Bytes data) {
    ChunkPixels pic = pixels_of(c);
    switch (type) {
        case kChunkColour256:
            decode_colours(c, data, false);
            break;
        case kChunkWordDelta:
            decode_word_delta(c, data);
            break;
        case kChunkColour:
            decode_colours(c, data, true);
            break;
        case kChunkLineDelta:
            decode_line_delta(pic, data, c->width, c->height);
            break;
        case kChunkBlack:
            pic.fill(0, 0, pic.size);
            break;
        case kChunkByteRun:
            decode_byte_run(c, data);
            break;
        case kChunkCopy:
            pic.copy(0, data, pic.size);
            break;
        default:
            break;  // postage stamps and what this reader does not know are stepped over
    }
}

}  // namespace

void flc_play_frame(FlcCanvas* canvas, const uint8_t* record, uint32_t available) {
    // Pixel offsets are 32-bit, with room for a line's packets to run on past the last pixel.
    if (uint64_t(canvas->width) * canvas->height > kFlcMostCanvasPixels) return;
    for_each_chunk(record, available,
                   [&](uint16_t type, ChunkBytes data) { decode_chunk(canvas, type, data); });
}

}  // namespace kx
