// Applying frame records to a Screen. Every read stays inside the record and every write inside
// the Screen's pixels and colour map, whatever the record holds: a chunk or packet that runs past
// its record or past the picture is cut off there.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "color/default_cmap.h"
#include "flic/codec.h"
#include "flic/frame_chunks.h"
#include "platform/platform.h"

namespace kx {
namespace {

const ColorMap* default_map = nullptr;  // the program's default colour map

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

// A packet that must end within the line that starts at `line_start`, `width` pixels long.
bool apply_line_packet(Picture& pic, Bytes& data, uint32_t& at, uint32_t line_start,
                       uint32_t width, int8_t size, bool literal) {
    if (at + uint32_t(std::abs(int(size))) > line_start + width) pic.fault();
    return apply_packet(pic, data, at, size, literal);
}

Picture picture_of(Screen* screen) {
    const uint32_t size =
        screen->row_bytes > 0 ? uint32_t(screen->row_bytes) * screen->height : 0;
    return Picture{screen->pixels, size};
}

// Byte-run packets, the other sign: a positive size repeats one pixel, a negative one copies.
void decode_byte_run(Picture& pic, Bytes data, uint16_t height) {
    for (uint32_t y = 0; y < height; ++y) {
        if (!data.has(1)) return pic.fault();
        const uint32_t line_start = y * kPictureWidth;
        uint32_t x = line_start;
        const uint8_t packets = data.u8();
        for (uint8_t k = 0; k < packets; ++k) {
            if (!data.has(1)) return pic.fault();
            const int8_t size = int8_t(data.u8());
            if (!apply_line_packet(pic, data, x, line_start, kPictureWidth, size, size < 0))
                return pic.fault();
        }
    }
}

// Word-run packets over the picture from its first pixel: n >= 0 repeats the next word n times,
// n < 0 copies -n words.
void decode_word_run(Picture& pic, Bytes data) {
    if (!data.has(2)) return pic.fault();
    const uint16_t packets = data.u16();
    uint32_t at = 0;
    uint16_t k = 0;
    for (; k < packets && at < pic.size; ++k) {
        if (!data.has(2)) return pic.fault();
        const int32_t n = int16_t(data.u16());
        if (n >= 0) {
            if (!data.has(2)) return pic.fault();
            const uint8_t word[2] = {data.u8(), data.u8()};
            const uint32_t bytes = uint32_t(n) * 2;
            const uint32_t fit = std::min(bytes, pic.size - at);
            if (fit < bytes) pic.fault();
            if (pic.pixels)
                for (uint32_t i = 0; i < fit; ++i) pic.pixels[at + i] = word[i & 1];
            at += fit;
        } else {
            const uint32_t bytes = uint32_t(-n) * 2;
            if (!pic.copy(at, data, bytes)) return pic.fault();
            at += bytes;
        }
    }
    if (k < packets) pic.fault();
}

// Skip-run packets over the picture as one 64000-byte line, without regard to lines.
void decode_skip_run(Picture& pic, Bytes data) {
    if (!data.has(4)) return pic.fault();
    uint32_t at = data.u16();
    const uint16_t packets = data.u16();
    uint16_t k = 0;
    for (; k < packets && at < pic.size; ++k) {
        if (!data.has(2)) return pic.fault();
        at += data.u8();
        const int8_t size = int8_t(data.u8());
        if (!apply_packet(pic, data, at, size, size >= 0)) return pic.fault();
    }
    if (k < packets) pic.fault();
}

// `map` is null when the record is only checked.
void decode_chunk(Picture& pic, uint16_t height, ColorMap* map, uint16_t type, Bytes data,
                  bool show) {
    switch (type) {
        case kChunkWordRun: decode_word_run(pic, data); break;
        case kChunkSkipRun: decode_skip_run(pic, data); break;
        case kChunkColour:
            if (!decode_colour_packets(data, map, show)) pic.fault();
            break;
        case kChunkLineDelta: decode_line_delta(pic, data, kPictureWidth, kPictureHeight); break;
        case kChunkBlack: pic.fill(0, 0, pic.size); break;
        case kChunkDefaultColours:
            if (map) *map = default_map ? *default_map : default_cmap();
            if (show) show_palette();
            break;
        case kChunkByteRun: decode_byte_run(pic, data, height); break;
        case kChunkCopy:
            if (!pic.copy(0, data, kPictureBytes)) pic.fault();
            break;
        default: pic.fault(); break;  // unknown chunks are stepped over
    }
}

// Applies the record to the picture and map (both may be null); whether all of it was sound.
bool play(Picture& pic, uint16_t height, ColorMap* map, const uint8_t* record, uint32_t available,
          bool show) {
    const bool whole = for_each_chunk(record, available, [&](uint16_t type, ChunkBytes data) {
        decode_chunk(pic, height, map, type, data, show);
    });
    return whole && pic.sound;
}

}  // namespace

void flic_set_default_cmap(const ColorMap* map) { default_map = map; }

bool ChunkPixels::copy(uint32_t at, ChunkBytes& data, uint32_t n) {
    const uint32_t available = std::min(n, data.left());
    if (at < size && pixels) std::memcpy(pixels + at, data.p, std::min(available, size - at));
    if (!fits(at, n)) fault();
    data.p += available;
    return available == n;
}

void ChunkPixels::fill(uint32_t at, uint8_t v, uint32_t n) {
    if (!fits(at, n)) fault();
    if (at >= size) return;
    n = std::min(n, size - at);
    if (pixels) fill_bytes(pixels + at, v, n);
}

void decode_line_delta(ChunkPixels& pic, ChunkBytes data, uint32_t width, uint32_t height) {
    if (!data.has(4)) return pic.fault();
    const uint32_t first = data.u16();
    const uint32_t lines = data.u16();
    if (first + lines > height) pic.fault();
    for (uint32_t line = 0; line < lines; ++line) {
        if (!data.has(1)) return pic.fault();
        const uint32_t line_start = (first + line) * width;
        uint32_t x = line_start;
        const uint8_t packets = data.u8();
        for (uint8_t k = 0; k < packets; ++k) {
            if (!data.has(2)) return pic.fault();
            x += data.u8();
            const int8_t size = int8_t(data.u8());
            if (!apply_line_packet(pic, data, x, line_start, width, size, size >= 0))
                return pic.fault();
        }
    }
}

bool decode_colour_packets(ChunkBytes data, ColorMap* map, bool show) {
    bool in_range = true;
    const bool whole =
        for_each_colour_run(data, [&](uint32_t index, const uint8_t* triples, uint32_t count) {
            if (show) backend().set_palette(int(index), int(count), triples);
            if (map) std::memcpy(map->rgb.data() + 3 * index, triples, 3 * count);
            in_range = in_range && components_in_range(triples, 3 * count);
        });
    return whole && in_range;
}

void flic_play_frame(Screen* screen, const uint8_t* record, uint32_t available, bool show) {
    if (show) backend().wait_retrace();
    Picture pic = picture_of(screen);
    play(pic, screen->height, screen->cmap, record, available, show);
}

bool flic_play_frame_checked(Screen* screen, const uint8_t* record, uint32_t available) {
    Picture pic = picture_of(screen);
    return play(pic, screen->height, screen->cmap, record, available, false);
}

bool flic_frame_sound(const uint8_t* record, uint32_t available) {
    Picture pic{nullptr, kPictureBytes};
    return play(pic, kPictureHeight, nullptr, record, available, false);
}

}  // namespace kx
