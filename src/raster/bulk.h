// Bulk memory helpers: fills, copies, exclusive-ors and exchanges of byte blocks, and the
// in-place translation of a block through a 256-byte table. Counts are 32-bit.
#pragma once

#include <cstdint>

namespace kx {

// Fills count 16-bit words with value, low byte first.
void fill_words(void* dst, uint16_t value, uint32_t count);
void copy_bytes(void* dst, const void* src, uint32_t count);
void copy_words(void* dst, const void* src, uint32_t count);  // count words of 2 bytes
// dst[i] ^= src[i] for count bytes.
void xor_bytes(void* dst, const void* src, uint32_t count);
// Exclusive-ors every 16-bit word (low byte first) of paragraphs × 16 bytes with value; with
// 0xFFFF it inverts a bitmap such as a mask.
void xor_paragraphs(void* block, uint16_t value, uint32_t paragraphs);
// block[i] = table[block[i]] for count bytes.
void xlat_bytes(const uint8_t* table, uint8_t* block, uint32_t count);

// Also declared with the screen operations: swap_bytes, zero_long, count_nonzero.
void swap_bytes(void* a, void* b, uint32_t count);
void zero_long(void* block, uint32_t count);
uint32_t count_nonzero(const uint8_t* bytes, uint32_t count);

}  // namespace kx
