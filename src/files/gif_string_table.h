// The encoder's table of strings seen so far: each string is a known string (its prefix code)
// followed by one byte, found by open addressing in a fixed table of 8192 slots.
#pragma once

#include <cstdint>

namespace kx {

inline constexpr uint32_t kGifTableSlots = 8192;
// A slot is a 16-bit code (0 when the slot is empty), a 16-bit prefix code and a suffix byte,
// kept together so that one probe reads one place.
inline constexpr uint32_t kGifSlotBytes = 2 + 2 + 1;
inline constexpr uint32_t kGifTableBytes = kGifTableSlots * kGifSlotBytes;
static_assert(kGifTableBytes == 40960);

struct GifStringTable {
    uint8_t* slots = nullptr;  // kGifTableBytes
};

void gif_table_empty(GifStringTable& table);

// Where a search for the string prefix + suffix ended: the slot holding it, or else the empty
// slot where it belongs; kGifNoSlot when every slot the search can visit holds another string.
inline constexpr uint32_t kGifNoSlot = kGifTableSlots;
uint32_t gif_table_find(const GifStringTable& table, uint16_t prefix, uint8_t suffix);
// The code a slot holds, 0 when it is empty.
uint16_t gif_table_code(const GifStringTable& table, uint32_t slot);
void gif_table_put(GifStringTable& table, uint32_t slot, uint16_t code, uint16_t prefix,
                   uint8_t suffix);

}  // namespace kx
