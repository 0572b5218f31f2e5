// The encoder's table of strings seen so far: each string is a known string (its prefix code)
// followed by one byte, found by open addressing in a fixed table of 8192 slots.
#pragma once

#include <cstdint>

namespace kx {

inline constexpr uint32_t kGifTableSlots = 8192;
inline constexpr uint32_t kGifTableBytes = kGifTableSlots * (2 + 2 + 1);
static_assert(kGifTableBytes == 40960);

// Three arrays in one block of kGifTableBytes: a code of 0 marks an empty slot.
struct GifStringTable {
    uint16_t* codes = nullptr;
    uint16_t* prefixes = nullptr;
    uint8_t* suffixes = nullptr;
};

// Lays the table out over `block` (kGifTableBytes, 2-byte aligned); the slots are not emptied.
GifStringTable gif_table_over(void* block);
void gif_table_empty(GifStringTable& table);

// What a search for the string prefix + suffix found: its code (nonzero), or else the empty slot
// where it belongs, or neither when every slot the search can visit is taken.
struct GifProbe {
    uint16_t code = 0;
    uint32_t slot = 0;
    bool has_slot = false;
};
GifProbe gif_table_find(const GifStringTable& table, uint16_t prefix, uint8_t suffix);
void gif_table_put(GifStringTable& table, uint32_t slot, uint16_t code, uint16_t prefix,
                   uint8_t suffix);

}  // namespace kx
