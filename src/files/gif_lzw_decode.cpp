#include "files/gif_lzw_decode.h"

#include "base/memory.h"
#include "files/gif.h"

namespace kx {
namespace {

constexpr uint32_t kCodes = 4096;
constexpr uint32_t kStackBytes = 4096;

// What reading the next code gave besides a code.
constexpr int kShortRead = -1;
constexpr int kDataEnded = -2;

struct Decoder {
    BufFile* in = nullptr;
    uint16_t* prefix = nullptr;  // kCodes entries
    uint8_t* suffix = nullptr;   // kCodes entries
    uint8_t* stack = nullptr;    // kStackBytes
    uint8_t* line = nullptr;     // width + 1
    uint16_t width = 0;
    uint16_t filled = 0;
    GifLineSink sink = nullptr;
    void* context = nullptr;

    uint32_t block_left = 0;
    uint32_t bit_buffer = 0;
    int bit_have = 0;

    uint16_t clear = 0;
    uint16_t end = 0;
    uint32_t next = 0;
    int min_bits = 0;
    int bits = 0;
    uint32_t limit = 0;
};

uint32_t table_bytes(uint16_t width) {
    return kCodes * 2 + kCodes + kStackBytes + uint32_t(width) + 1;
}

void lay_out_tables(Decoder& d, void* block) {
    uint8_t* bytes = static_cast<uint8_t*>(block);
    d.prefix = reinterpret_cast<uint16_t*>(bytes);
    d.suffix = bytes + kCodes * 2;
    d.stack = d.suffix + kCodes;
    d.line = d.stack + kStackBytes;
}

// The next byte of image data, reading a new sub-block length whenever one is used up.
int next_data_byte(Decoder& d) {
    if (d.block_left == 0) {
        const int length = bf_getc(*d.in);
        if (length < 0) return kShortRead;
        // Deliberate: an empty sub-block ends the data even before the end code, rather than
        // reading on into whatever follows the image as if it were data.
        if (length == 0) return kDataEnded;
        d.block_left = uint32_t(length);
    }
    --d.block_left;
    const int byte = bf_getc(*d.in);
    return byte < 0 ? kShortRead : byte;
}

int read_code(Decoder& d) {
    while (d.bit_have < d.bits) {
        const int byte = next_data_byte(d);
        if (byte < 0) return byte;
        d.bit_buffer |= uint32_t(byte) << d.bit_have;
        d.bit_have += 8;
    }
    const int code = int(d.bit_buffer & ((1u << d.bits) - 1));
    d.bit_buffer >>= d.bits;
    d.bit_have -= d.bits;
    return code;
}

void reset_codes(Decoder& d) {
    d.bits = d.min_bits + 1;
    d.limit = 1u << d.bits;
    d.next = uint32_t(d.clear) + 2;
}

void put_pixel(Decoder& d, uint8_t pixel) {
    d.line[d.filled++] = pixel;
    if (d.filled == d.width) {
        d.sink(d.context, d.line, d.filled);
        d.filled = 0;
    }
}

void finish_line(Decoder& d) {
    if (d.filled > 0) d.sink(d.context, d.line, d.filled);
    d.filled = 0;
}

// Outputs the string of `code` (below next), or for code == next the previous string followed by
// its own first byte. Returns the string's first byte, or -1 when the chain is longer than the
// stack, which valid tables never make.
int put_string(Decoder& d, uint32_t code, uint32_t previous, uint8_t previous_first) {
    uint32_t sp = 0;
    if (code == d.next) {
        d.stack[sp++] = previous_first;
        code = previous;
    }
    // Deliberate: the unwinding stops at the end of its stack instead of writing past it.
    while (code >= d.clear) {
        if (sp == kStackBytes) return -1;
        d.stack[sp++] = d.suffix[code];
        code = d.prefix[code];
    }
    if (sp == kStackBytes) return -1;
    d.stack[sp++] = uint8_t(code);
    const uint8_t first = uint8_t(code);
    while (sp > 0) put_pixel(d, d.stack[--sp]);
    return first;
}

void add_string(Decoder& d, uint32_t previous, uint8_t first) {
    if (d.next < d.limit) {
        d.prefix[d.next] = uint16_t(previous);
        d.suffix[d.next] = first;
        ++d.next;
    }
    if (d.next == d.limit && d.bits < kGifLargestCodeBits) {
        ++d.bits;
        d.limit <<= 1;
    }
}

GifDecodeResult run(Decoder& d) {
    bool have_previous = false;
    uint32_t previous = 0;
    uint8_t previous_first = 0;
    for (;;) {
        const int read = read_code(d);
        if (read == kShortRead) return GifDecodeResult::truncated;
        if (read == kDataEnded) return GifDecodeResult::ok;
        const uint32_t code = uint32_t(read);
        if (code == d.clear) {
            reset_codes(d);
            have_previous = false;
            continue;
        }
        if (code == d.end) return GifDecodeResult::ok;
        // Deliberate: a code beyond the next free one (or any string code before the first
        // string after a clear) names nothing, so the file is damaged; reading it as some other
        // code would unwind table entries never filled.
        if (code > d.next || (!have_previous && code >= d.clear)) return GifDecodeResult::damaged;
        const int first = put_string(d, code, previous, previous_first);
        if (first < 0) return GifDecodeResult::damaged;
        if (have_previous) add_string(d, previous, uint8_t(first));
        have_previous = true;
        previous = code;
        previous_first = uint8_t(first);
    }
}

}  // namespace

GifDecodeResult gif_lzw_decode(BufFile& in, uint16_t width, GifLineSink sink, void* context) {
    const int min_bits = bf_getc(in);
    if (min_bits < 2 || min_bits > 9) return GifDecodeResult::truncated;
    void* block = mem_alloc_reported(table_bytes(width));
    if (!block) return GifDecodeResult::no_memory;
    Decoder d;
    lay_out_tables(d, block);
    d.in = &in;
    d.width = width;
    d.sink = sink;
    d.context = context;
    d.min_bits = min_bits;
    d.clear = uint16_t(1u << min_bits);
    d.end = uint16_t(d.clear + 1);
    reset_codes(d);
    const GifDecodeResult result = run(d);
    finish_line(d);
    mem_free(block);
    return result;
}

}  // namespace kx
