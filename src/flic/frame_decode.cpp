// Applying frame records to a Screen. Every read stays inside the record and every write inside
// the Screen's pixels and colour map, whatever the record holds: a chunk or packet that runs past
// its record or past the picture is cut off there.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "flic/codec.h"
#include "flic/frame_chunks.h"
#include "platform/platform.h"

namespace kx {
namespace {

const ColorMap kBlackMap{};
const ColorMap* default_map = &kBlackMap;

// Runs are mostly short: eight bytes at a time, the last eight overlapping, beats the start-up
// cost of a block store there.
void fill_bytes(uint8_t* p, uint8_t v, uint32_t n) {
    if (n >= 256) {
        std::memset(p, v, n);
        return;
    }
    if (n < 8) {
        while (n--) *p++ = v;
        return;
    }
    const uint64_t pattern = 0x0101010101010101ull * v;
    uint8_t* const last = p + n - 8;
    for (; p < last; p += 8) std::memcpy(p, &pattern, 8);
    std::memcpy(last, &pattern, 8);
}

using Bytes = ChunkBytes;
using Picture = ChunkPixels;

Picture picture_of(Screen* screen) {
    const uint32_t size =
        screen->row_bytes > 0 ? uint32_t(screen->row_bytes) * screen->height : 0;
    return Picture{screen->pixels, size};
}

// Byte-run packets, the other sign: a positive size repeats one pixel, a negative one copies.
void decode_byte_run(Picture pic, Bytes data, uint16_t height) {
    for (uint32_t y = 0; y < height; ++y) {
        if (!data.has(1)) return;
        uint32_t x = y * kPictureWidth;
        const uint8_t packets = data.u8();
        for (uint8_t k = 0; k < packets; ++k) {
            if (!data.has(1)) return;
            const int8_t size = int8_t(data.u8());
            if (!apply_packet(pic, data, x, size, size < 0)) return;
        }
    }
}

// Word-run packets over the picture from its first pixel: n >= 0 repeats the next word n times,
// n < 0 copies -n words.
void decode_word_run(Picture pic, Bytes data) {
    if (!data.has(2)) return;
    const uint16_t packets = data.u16();
    uint32_t at = 0;
    for (uint16_t k = 0; k < packets && at < pic.size; ++k) {
        if (!data.has(2)) return;
        const int32_t n = int16_t(data.u16());
        if (n >= 0) {
            if (!data.has(2)) return;
            const uint8_t low = data.u8();
            const uint8_t high = data.u8();
            for (int32_t i = 0; i < n && at < pic.size; ++i) {
                pic.pixels[at++] = low;
                if (at < pic.size) pic.pixels[at++] = high;
            }
        } else {
            const uint32_t bytes = uint32_t(-n) * 2;
            if (!pic.copy(at, data, bytes)) return;
            at += bytes;
        }
    }
}

// Skip-run packets over the picture as one 64000-byte line, without regard to lines.
void decode_skip_run(Picture pic, Bytes data) {
    if (!data.has(4)) return;
    uint32_t at = data.u16();
    const uint16_t packets = data.u16();
    for (uint16_t k = 0; k < packets && at < pic.size; ++k) {
        if (!data.has(2)) return;
        at += data.u8();
        const int8_t size = int8_t(data.u8());
        if (!apply_packet(pic, data, at, size, size >= 0)) return;
    }
}

void decode_chunk(Screen* screen, uint16_t type, Bytes data, bool show) {
    Picture pic = picture_of(screen);
    switch (type) {
        case kChunkWordRun: decode_word_run(pic, data); break;
        case kChunkSkipRun: decode_skip_run(pic, data); break;
        case kChunkColour: decode_colour_packets(data, screen->cmap, show); break;
        case kChunkLineDelta: decode_line_delta(pic, data, kPictureWidth); break;
        case kChunkBlack: pic.fill(0, 0, pic.size); break;
        case kChunkDefaultColours:
            *screen->cmap = *default_map;
            if (show) show_palette();
            break;
        case kChunkByteRun: decode_byte_run(pic, data, screen->height); break;
        case kChunkCopy: pic.copy(0, data, kPictureBytes); break;
        default: break;  // unknown chunks are stepped over
    }
}

}  // namespace

void flic_set_default_cmap(const ColorMap* map) { default_map = map ? map : &kBlackMap; }

bool ChunkPixels::copy(uint32_t at, ChunkBytes& data, uint32_t n) {
    const uint32_t available = std::min(n, data.left());
    if (at < size) std::memcpy(pixels + at, data.p, std::min(available, size - at));
    data.p += available;
    return available == n;
}

void ChunkPixels::fill(uint32_t at, uint8_t v, uint32_t n) {
    if (at >= size) return;
    n = std::min(n, size - at);
    fill_bytes(pixels + at, v, n);
}

bool apply_packet(ChunkPixels& pic, ChunkBytes& data, uint32_t& at, int8_t size, bool literal) {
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

void decode_line_delta(ChunkPixels pic, ChunkBytes data, uint32_t width) {
    if (!data.has(4)) return;
    const uint32_t first = data.u16();
    const uint32_t lines = data.u16();
    for (uint32_t line = 0; line < lines; ++line) {
        if (!data.has(1)) return;
        uint32_t x = (first + line) * width;
        const uint8_t packets = data.u8();
        for (uint8_t k = 0; k < packets; ++k) {
            if (!data.has(2)) return;
            x += data.u8();
            const int8_t size = int8_t(data.u8());
            if (!apply_packet(pic, data, x, size, size >= 0)) return;
        }
    }
}

void decode_colour_packets(ChunkBytes data, ColorMap* map, bool show) {
    for_each_colour_run(data, [&](uint32_t index, const uint8_t* triples, uint32_t count) {
        if (show) backend().set_palette(int(index), int(count), triples);
        std::memcpy(map->rgb.data() + 3 * index, triples, 3 * count);
    });
}

void flic_play_frame(Screen* screen, const uint8_t* record, uint32_t available, bool show) {
    if (show) backend().wait_retrace();
    for_each_chunk(record, available, [&](uint16_t type, ChunkBytes data) {
        decode_chunk(screen, type, data, show);
    });
}

}  // namespace kx
