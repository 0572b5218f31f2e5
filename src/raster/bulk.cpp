/*
 * Bulk operations on raw memory: fill, copy, XOR, translate, swap and count. The unit of the
 * length differs between them, being bytes, 16-bit words or 16-byte paragraphs, so check it before
 * swapping one call for another.
 */
#include "raster/bulk.h"

#include <algorithm>
#include <cstring>

namespace kx {

void fill_words(void* dst, uint16_t value, uint32_t count) {
    uint8_t* p = static_cast<uint8_t*>(dst);
    const uint8_t low = uint8_t(value);
    const uint8_t high = uint8_t(value >> 8);
    // memset can only repeat one byte, so it serves only values such as 0x3F3F. Otherwise the low
    // byte goes first: 0x1234 is stored as 0x34, 0x12.
    if (low == high) {
        std::memset(p, low, size_t(count) * 2);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        p[2 * i] = low;
        p[2 * i + 1] = high;
    }
}

void copy_bytes(void* dst, const void* src, uint32_t count) { std::memmove(dst, src, count); }

void copy_words(void* dst, const void* src, uint32_t count) {
    std::memmove(dst, src, size_t(count) * 2);
}

void xor_bytes(void* dst, const void* src, uint32_t count) {
    uint8_t* d = static_cast<uint8_t*>(dst);
    const uint8_t* s = static_cast<const uint8_t*>(src);
    // Eight bytes at a time through memcpy, which compiles to plain 64-bit loads and stores.
    uint32_t i = 0;
    // A count of 19 takes two passes here and leaves three bytes to the loop below.
    for (; i + 8 <= count; i += 8) {
        uint64_t a, b;
        std::memcpy(&a, d + i, 8);
        std::memcpy(&b, s + i, 8);
        a ^= b;
        std::memcpy(d + i, &a, 8);
    }
    for (; i < count; ++i) d[i] ^= s[i];
}

// Applying the same value twice restores the block.
void xor_paragraphs(void* block, uint16_t value, uint32_t paragraphs) {
    uint8_t* p = static_cast<uint8_t*>(block);
    const uint8_t low = uint8_t(value);
    const uint8_t high = uint8_t(value >> 8);
    const size_t bytes = size_t(paragraphs) * 16;
    for (size_t i = 0; i < bytes; i += 2) {
        p[i] ^= low;
        p[i + 1] ^= high;
    }
}

// The table needs an entry for every byte value the block holds; 256 entries cover them all.
void xlat_bytes(const uint8_t* table, uint8_t* block, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) block[i] = table[block[i]];
}

void swap_bytes(void* a, void* b, uint32_t count) {
    uint8_t* p = static_cast<uint8_t*>(a);
    uint8_t* q = static_cast<uint8_t*>(b);
    uint8_t buffer[256];
    while (count > 0) {
        // A count of 600 goes in pieces of 256, 256 and 88. The two blocks must not overlap, as
        // memcpy requires.
        const uint32_t n = std::min<uint32_t>(count, sizeof buffer);
        std::memcpy(buffer, p, n);
        std::memcpy(p, q, n);
        std::memcpy(q, buffer, n);
        p += n;
        q += n;
        count -= n;
    }
}

// The count is in bytes, despite the name.
void zero_long(void* block, uint32_t count) { std::memset(block, 0, count); }

uint32_t count_nonzero(const uint8_t* bytes, uint32_t count) {
    uint32_t zeros = uint32_t(std::count(bytes, bytes + count, uint8_t(0)));
    return count - zeros;
}

}  // namespace kx
