#include "files/gif_lzw_encode.h"

#include "base/memory.h"
#include "files/gif.h"
#include "files/gif_string_table.h"

namespace kx {
namespace {

constexpr uint16_t kLargestCode = 4095;
// A sub-block is written once this many whole bytes have collected; the code placed before the
// check can have filled one more, so a block holds 254 or 255 bytes.
constexpr uint32_t kBlockThreshold = 254;
constexpr uint32_t kLongestBlock = 255;

struct Encoder {
    GifStringTable table;
    uint16_t clear = 0;
    uint16_t end = 0;
    uint16_t next = 0;
    int bits = 0;
    uint32_t limit = 0;
    uint32_t bit_count = 0;
    // The length byte, then the bytes of the sub-block being built: 255 whole bytes, the partial
    // one and room for the bits of one more code.
    uint8_t block[1 + 257] = {};
    GifByteSink sink = nullptr;
    void* context = nullptr;
    bool failed = false;
};

uint8_t* block_bytes(Encoder& e) {
    return e.block + 1;
}

void send(Encoder& e, const uint8_t* bytes, uint32_t count) {
    if (!e.failed && !e.sink(e.context, bytes, count)) e.failed = true;
}

void send_block(Encoder& e, uint32_t count) {
    e.block[0] = uint8_t(count);
    send(e, e.block, count + 1);
}

// Writes the whole bytes collected as one sub-block and keeps the partial byte for the next.
void send_whole_bytes(Encoder& e) {
    const uint32_t whole = e.bit_count >> 3;
    send_block(e, whole);
    block_bytes(e)[0] = block_bytes(e)[whole];
    e.bit_count &= 7;
}

// The code goes into the free bits of the partial byte and the (at most two) bytes after it,
// which it sets whole, so that bits past the code are 0 as a new byte starts.
void put_code(Encoder& e, uint32_t code) {
    if ((e.bit_count >> 3) >= kBlockThreshold) send_whole_bytes(e);
    uint8_t* at = block_bytes(e) + (e.bit_count >> 3);
    const uint32_t shift = e.bit_count & 7;
    const uint32_t bits = (at[0] & ((1u << shift) - 1)) | code << shift;
    at[0] = uint8_t(bits);
    at[1] = uint8_t(bits >> 8);
    at[2] = uint8_t(bits >> 16);
    e.bit_count += uint32_t(e.bits);
}

// The code sizes and the table as they are after a clear code, which it then writes.
void start_table(Encoder& e, int min_code_size) {
    e.bits = min_code_size + 1;
    e.limit = 1u << e.bits;
    e.next = uint16_t(e.clear + 2);
    gif_table_empty(e.table);
}

// The remaining bytes, whole and partial, as sub-blocks of at most 255, then the length byte 0.
void send_rest(Encoder& e) {
    uint32_t rest = (e.bit_count + 7) >> 3;
    uint32_t from = 0;
    while (rest > 0) {
        const uint32_t count = rest < kLongestBlock ? rest : kLongestBlock;
        uint8_t piece[1 + kLongestBlock];
        piece[0] = uint8_t(count);
        for (uint32_t i = 0; i < count; ++i) piece[1 + i] = block_bytes(e)[from + i];
        send(e, piece, count + 1);
        from += count;
        rest -= count;
    }
    const uint8_t terminator = 0;
    send(e, &terminator, 1);
}

// A string not in the table: its known part goes out, and the string gets the next code.
void new_string(Encoder& e, int min_code_size, uint16_t prefix, uint8_t c, uint32_t slot) {
    put_code(e, prefix);
    const uint32_t assigned = e.next;
    if (e.next <= kLargestCode) {
        // A string whose search found no free slot still takes its code, so the decoder's table
        // stays in step; it is only never found again.
        if (slot != kGifNoSlot) gif_table_put(e.table, slot, e.next, prefix, c);
        ++e.next;
    }
    if (assigned != e.limit) return;
    if (e.bits < kGifLargestCodeBits) {
        ++e.bits;
        e.limit <<= 1;
    } else {
        put_code(e, e.clear);
        start_table(e, min_code_size);
    }
}

void encode_pixels(Encoder& e, int min_code_size, const uint8_t* pixels, uint32_t count) {
    put_code(e, e.clear);
    if (count == 0) return;
    uint16_t prefix = pixels[0];
    for (uint32_t i = 1; i < count; ++i) {
        const uint8_t c = pixels[i];
        if (const uint16_t recent = gif_table_recent(e.table, prefix, c)) {
            prefix = recent;
            continue;
        }
        const uint32_t slot = gif_table_find(e.table, prefix, c);
        const uint16_t known = slot == kGifNoSlot ? 0 : gif_table_code(e.table, slot);
        if (known != 0) {
            gif_table_remember(e.table, prefix, c, known);
            prefix = known;
            continue;
        }
        new_string(e, min_code_size, prefix, c, slot);
        prefix = c;
        if (e.failed) break;  // only a code sent can fail
    }
    put_code(e, prefix);
}

}  // namespace

int gif_lzw_code_size(int min_code_size) {
    if (min_code_size == 1) return 2;
    return min_code_size >= 2 && min_code_size <= 9 ? min_code_size : 0;
}

GifEncodeResult gif_lzw_encode(const uint8_t* pixels, uint32_t count, int min_code_size,
                               GifByteSink sink, void* context) {
    const int size = gif_lzw_code_size(min_code_size);
    if (size == 0) return GifEncodeResult::bad_code_size;
    void* block = mem_alloc_reported(kGifTableBytes);
    if (!block) return GifEncodeResult::no_memory;
    Encoder e;
    e.table.slots = static_cast<uint8_t*>(block);
    e.sink = sink;
    e.context = context;
    e.clear = uint16_t(1u << size);
    e.end = uint16_t(e.clear + 1);
    start_table(e, size);
    encode_pixels(e, size, pixels, count);
    put_code(e, e.end);
    send_rest(e);
    mem_free(block);
    return e.failed ? GifEncodeResult::write_failed : GifEncodeResult::ok;
}

}  // namespace kx
