#include "files/menus/browse_thumbnail.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/byte_order.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "color/default_cmap.h"
#include "flic/fli_file.h"
#include "flic/fli_format.h"
#include "flic/frame_chunks.h"

namespace kx {
namespace {

constexpr uint32_t kLine = kPictureWidth;
constexpr uint32_t kStripBytes = kLine * kThumbHeight;
static_assert(kThumbHeight * kThumbStep == kPictureHeight);
static_assert(kThumbWidth * kThumbStep == kPictureWidth);

using Bytes = ChunkBytes;

// The 64000-byte picture as the decoders address it, of which only every fifth line is kept.
// Deliberate: every write is held inside the picture and lands in the strip only for a kept
// line, so no packet, run or copy length can reach past the strip's 12800 pixels.
struct SampledPicture {
    uint8_t* strip;

    // Calls fn(strip offset, picture offset, length) for each piece of the picture span
    // [at, at + n) that lies on a kept line.
    template <class Fn>
    void each_kept(uint32_t at, uint32_t n, Fn fn) const {
        const uint32_t end = uint32_t(std::min<uint64_t>(uint64_t(at) + n, kPictureBytes));
        while (at < end) {
            const uint32_t line = at / kLine;
            if (line % kThumbStep != 0) {
                at = (line / kThumbStep + 1) * kThumbStep * kLine;
                continue;
            }
            const uint32_t piece_end = std::min((line + 1) * kLine, end);
            fn((line / kThumbStep) * kLine + at % kLine, at, piece_end - at);
            at = piece_end;
        }
    }
    void put(uint32_t at, uint8_t v) const {
        if (at < kPictureBytes && (at / kLine) % kThumbStep == 0) {
            strip[(at / kLine / kThumbStep) * kLine + at % kLine] = v;
        }
    }
    void fill(uint32_t at, uint8_t v, uint32_t n) const {
        each_kept(at, n,
                  [&](uint32_t to, uint32_t, uint32_t len) { std::memset(strip + to, v, len); });
    }
    // Copies up to n bytes of the data to picture offset `at`; false when the data ran out.
    bool copy(uint32_t at, Bytes& data, uint32_t n) const {
        const uint32_t available = std::min(n, data.left());
        const uint8_t* from = data.p;
        each_kept(at, available, [&](uint32_t to, uint32_t pic, uint32_t len) {
            std::memcpy(strip + to, from + (pic - at), len);
        });
        data.p += available;
        return available == n;
    }
};

// Byte-run packets line by line: a positive size repeats one pixel, a negative one copies. The
// packets of the lines between kept ones are read only to step over them.
void decode_byte_run(const SampledPicture& pic, Bytes data) {
    for (uint32_t y = 0; y < uint32_t(kPictureHeight); ++y) {
        if (!data.has(1)) return;
        uint32_t x = y * kLine;
        const uint8_t packets = data.u8();
        for (uint8_t k = 0; k < packets; ++k) {
            if (!data.has(1)) return;
            const int8_t size = int8_t(data.u8());
            if (!apply_packet(pic, data, x, size, size < 0)) return;
        }
    }
}

// Word-run packets from the picture's first pixel: n >= 0 repeats the next word n times, n < 0
// copies -n words.
void decode_word_run(const SampledPicture& pic, Bytes data) {
    if (!data.has(2)) return;
    const uint16_t packets = data.u16();
    uint32_t at = 0;
    for (uint16_t k = 0; k < packets && at < kPictureBytes; ++k) {
        if (!data.has(2)) return;
        const int32_t n = int16_t(data.u16());
        if (n >= 0) {
            if (!data.has(2)) return;
            const uint8_t low = data.u8();
            const uint8_t high = data.u8();
            for (int32_t i = 0; i < n && at < kPictureBytes; ++i, at += 2) {
                pic.put(at, low);
                pic.put(at + 1, high);
            }
        } else {
            const uint32_t bytes = uint32_t(-n) * 2;
            if (!pic.copy(at, data, bytes)) return;
            at += bytes;
        }
    }
}

// Skip-run packets over the picture as one 64000-byte line.
void decode_skip_run(const SampledPicture& pic, Bytes data) {
    if (!data.has(4)) return;
    uint32_t at = data.u16();
    const uint16_t packets = data.u16();
    for (uint16_t k = 0; k < packets && at < kPictureBytes; ++k) {
        if (!data.has(2)) return;
        at += data.u8();
        const int8_t size = int8_t(data.u8());
        if (!apply_packet(pic, data, at, size, size >= 0)) return;
    }
}

// Line-delta chunks and unknown types are stepped over: a first frame is a whole picture.
// Deliberate: word-run and skip-run chunks are decoded too, so that a first frame written in
// either shows its picture instead of an empty cell.
void decode_chunk(Screen* strip, uint16_t type, Bytes data) {
    const SampledPicture pic{strip->pixels};
    switch (type) {
        case kChunkColour:
            decode_colour_packets(data, strip->cmap, false);
            break;
        case kChunkBlack:
            std::memset(strip->pixels, 0, kStripBytes);
            break;
        case kChunkDefaultColours:
            *strip->cmap = default_cmap();
            break;
        case kChunkByteRun:
            decode_byte_run(pic, data);
            break;
        case kChunkCopy:
            pic.copy(0, data, kPictureBytes);
            break;
        case kChunkWordRun:
            decode_word_run(pic, data);
            break;
        case kChunkSkipRun:
            decode_skip_run(pic, data);
            break;
        default:
            break;
    }
}

bool is_strip(const Screen* s) {
    return s && s->pixels && s->cmap && s->width == kLine && s->height == kThumbHeight &&
           s->row_bytes == int16_t(kLine);
}

}  // namespace

void thumbnail_decode(const uint8_t* record, uint32_t available, Screen* strip) {
    if (!is_strip(strip)) return;
    // Deliberate: the strip and its map are cleared first, so pixels and colours the record
    // does not set are black instead of whatever the allocator's block held.
    std::memset(strip->pixels, 0, kStripBytes);
    *strip->cmap = ColorMap{};
    for_each_chunk(record, available,
                   [&](uint16_t type, ChunkBytes data) { decode_chunk(strip, type, data); });
}

uint8_t cube_index(uint8_t r, uint8_t g, uint8_t b) {
    // Deliberate: a component above 63 (a damaged colour chunk) counts as 63, so the index
    // stays inside the cube's 216 entries.
    auto level = [](uint8_t c) { return std::min<int>(c, 63) * kCubeSide / 64; };
    return uint8_t(level(r) * kCubeSide * kCubeSide + level(g) * kCubeSide + level(b));
}

void write_color_cube(ColorMap* map) {
    for (int r = 0; r < kCubeSide; ++r) {
        for (int g = 0; g < kCubeSide; ++g) {
            for (int b = 0; b < kCubeSide; ++b) {
                uint8_t* entry =
                    map->rgb.data() + 3 * (r * kCubeSide * kCubeSide + g * kCubeSide + b);
                entry[0] = uint8_t(r * 64 / kCubeSide);
                entry[1] = uint8_t(g * 64 / kCubeSide);
                entry[2] = uint8_t(b * 64 / kCubeSide);
            }
        }
    }
}

void thumbnail_to_cube(Screen* strip) {
    if (!is_strip(strip)) return;
    std::array<uint8_t, 256> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        const uint8_t* c = strip->cmap->rgb.data() + 3 * i;
        table[i] = cube_index(c[0], c[1], c[2]);
    }
    for (uint32_t i = 0; i < kStripBytes; ++i) strip->pixels[i] = table[strip->pixels[i]];
}

void thumbnail_show(const Screen* strip, int x, int y) {
    if (!is_strip(strip)) return;
    for (int row = 0; row < kThumbHeight; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= kPictureHeight) continue;
        const uint8_t* from = strip->pixels + row * kLine;
        uint8_t* to = display_screen.pixels + dy * kPictureWidth;
        for (int col = 0; col < kThumbWidth; ++col) {
            const int dx = x + col;
            if (dx >= 0 && dx < kPictureWidth) to[dx] = from[col * kThumbStep];
        }
    }
}

bool flic_thumbnail(int x, int y, const std::string& name) {
    FlicHeader header;
    const int handle = fli_open_read(name, &header);
    if (!handle) return false;
    Screen* strip = screen_create(uint16_t(kLine), uint16_t(kThumbHeight));
    auto* record = strip ? static_cast<uint8_t*>(mem_alloc(kFrameBufferBytes)) : nullptr;
    bool drawn = false;
    if (record) {
        // The reader refuses records shorter than their header or too long for the buffer.
        const uint32_t size = fli_read_record(name, handle, record);
        if (size) {
            thumbnail_decode(record, size, strip);
            thumbnail_to_cube(strip);
            thumbnail_show(strip, x, y);
            drawn = true;
        }
        mem_free(record);
    }
    screen_free(strip);
    file_close(handle);
    return drawn;
}

}  // namespace kx
