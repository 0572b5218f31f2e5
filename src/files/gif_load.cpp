#include <cstring>

#include "base/buf_file.h"
#include "base/byte_order.h"
#include "base/file_messages.h"
#include "base/memory.h"
#include "base/messages.h"
#include "files/gif.h"
#include "files/gif_lzw_decode.h"

namespace kx {
namespace {

constexpr uint32_t kPicturePixels = uint32_t(kGifWidth) * kGifHeight;
constexpr uint8_t kHasColorTable = 0x80;
constexpr uint8_t kInterlaced = 0x40;

enum class Outcome { ok, truncated, not_gif, other_revision, wrong_size, no_memory };

// The rows the four passes of an interlaced image fill, from their first row in steps.
constexpr uint8_t kPassFirstRow[4] = {0, 4, 2, 1};
constexpr uint8_t kPassStep[4] = {8, 8, 4, 2};
constexpr uint16_t kNoRow = kGifHeight;

// The picture being read. It is decoded over a copy of the target's pixels and colour map and
// copied back only when the whole file was read.
struct Loading {
    BufFile in;
    uint8_t* pixels = nullptr;  // 320 x 200
    uint8_t* rgb = nullptr;     // 768
    bool interlaced = false;
    uint16_t row = 0;  // the next row to store
    uint8_t pass = 0;
};

// The row the next line lands on, kNoRow when it falls below the picture.
uint16_t take_row(Loading& l) {
    if (l.row >= kGifHeight) return kNoRow;
    const uint16_t row = l.row;
    if (!l.interlaced) {
        ++l.row;
        return row;
    }
    l.row = uint16_t(l.row + kPassStep[l.pass]);
    while (l.row >= kGifHeight && l.pass < 3) l.row = kPassFirstRow[++l.pass];
    return row;
}

void store_line(void* context, const uint8_t* pixels, uint16_t count) {
    Loading& l = *static_cast<Loading*>(context);
    const uint16_t row = take_row(l);
    if (row == kNoRow) return;
    std::memcpy(l.pixels + uint32_t(row) * kGifWidth, pixels, count);
}

bool read_bytes(Loading& l, uint8_t* bytes, uint32_t count) {
    return bf_read(l.in, bytes, count) == count;
}

// A colour table of 2^(size + 1) entries over the first entries of the map; the rest keep theirs.
bool read_color_table(Loading& l, uint8_t flags) {
    const uint32_t bytes = 3u << ((flags & 7) + 1);
    if (!read_bytes(l, l.rgb, bytes)) return false;
    for (uint32_t i = 0; i < bytes; ++i) l.rgb[i] = uint8_t(l.rgb[i] >> 2);
    return true;
}

bool skip_extension(Loading& l) {
    if (bf_getc(l.in) < 0) return false;  // the label
    for (;;) {
        const int length = bf_getc(l.in);
        if (length < 0) return false;
        if (length == 0) return true;
        for (int i = 0; i < length; ++i)
            if (bf_getc(l.in) < 0) return false;
    }
}

Outcome read_image(Loading& l) {
    uint8_t descriptor[kGifDescriptorBytes];
    if (!read_bytes(l, descriptor, kGifDescriptorBytes)) return Outcome::truncated;
    if (get16le(descriptor + 4) != kGifWidth || get16le(descriptor + 6) != kGifHeight)
        return Outcome::wrong_size;
    const uint8_t flags = descriptor[8];
    if ((flags & kHasColorTable) && !read_color_table(l, flags)) return Outcome::truncated;
    l.interlaced = (flags & kInterlaced) != 0;
    switch (gif_lzw_decode(l.in, kGifWidth, store_line, &l)) {
        case GifDecodeResult::ok:
            return Outcome::ok;
        case GifDecodeResult::no_memory:
            return Outcome::no_memory;
        case GifDecodeResult::truncated:
        case GifDecodeResult::damaged:
            break;
    }
    return Outcome::truncated;
}

Outcome read_gif(Loading& l) {
    uint8_t header[kGifHeaderBytes];
    if (!read_bytes(l, header, kGifHeaderBytes)) return Outcome::truncated;
    if (std::memcmp(header, "GIF", 3) != 0) return Outcome::not_gif;
    if (std::memcmp(header + 3, "87a", 3) != 0) return Outcome::other_revision;
    if ((header[10] & kHasColorTable) && !read_color_table(l, header[10]))
        return Outcome::truncated;
    for (;;) {
        const int introducer = bf_getc(l.in);
        if (introducer < 0 || introducer == ';') return Outcome::truncated;
        if (introducer == ',') return read_image(l);
        if (introducer == '!' && !skip_extension(l)) return Outcome::truncated;
        // Any other byte between blocks is passed over.
    }
}

void report(Outcome outcome, const std::string& name) {
    switch (outcome) {
        case Outcome::truncated:
            msg_truncated(name);
            break;
        case Outcome::not_gif:
            error_box("Not a good GIF file");
            break;
        case Outcome::other_revision:
            error_box("Unknown GIF revision, sorry");
            break;
        case Outcome::wrong_size:
            continue_box({"File isn't 320x200.", "Use Crop to convert it."});
            break;
        case Outcome::ok:
        case Outcome::no_memory:
            break;  // the allocator has said so
    }
}

bool refused_as_other_kind = false;

void copy_into(const Loading& l, Screen* screen) {
    for (uint32_t row = 0; row < kGifHeight; ++row)
        std::memcpy(screen->pixels + row * uint32_t(uint16_t(screen->row_bytes)),
                    l.pixels + row * kGifWidth, kGifWidth);
    std::memcpy(screen->cmap->rgb.data(), l.rgb, kGifColorTableBytes);
}

void copy_from(const Screen* screen, Loading& l) {
    for (uint32_t row = 0; row < kGifHeight; ++row)
        std::memcpy(l.pixels + row * kGifWidth,
                    screen->pixels + row * uint32_t(uint16_t(screen->row_bytes)), kGifWidth);
    std::memcpy(l.rgb, screen->cmap->rgb.data(), kGifColorTableBytes);
}

}  // namespace

bool gif_load(const std::string& name, Screen* screen) {
    refused_as_other_kind = false;
    Loading l;
    if (!bf_open_read(name, l.in)) return false;
    uint8_t* block =
        static_cast<uint8_t*>(mem_alloc_reported(kPicturePixels + kGifColorTableBytes));
    if (!block) {
        bf_close(l.in);
        return false;
    }
    l.pixels = block;
    l.rgb = block + kPicturePixels;
    copy_from(screen, l);
    const Outcome outcome = read_gif(l);
    bf_close(l.in);
    report(outcome, name);
    refused_as_other_kind = outcome == Outcome::other_revision || outcome == Outcome::wrong_size;
    // Deliberate: only a file read to its end changes the picture and its colours; a damaged,
    // refused or short file leaves them as they were rather than half replaced.
    if (outcome == Outcome::ok) {
        copy_into(l, screen);
        if (screen == render_screen) show_palette();
    }
    mem_free(block);
    return outcome == Outcome::ok;
}

bool gif_refused_as_other_kind() { return refused_as_other_kind; }

}  // namespace kx
