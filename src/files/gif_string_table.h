// The encoder's table of strings seen so far: each string is a known string (its prefix code)
// followed by one byte, found by open addressing in a fixed table of 8192 slots. Beside the
// slots, each prefix remembers the last string found or put that extends it, so that strings
// that come again and again are found without a search.
#pragma once

#include <array>
#include <cstdint>

#include "base/byte_order.h"

namespace kx {

inline constexpr uint32_t kGifTableSlots = 8192;
// A slot is a 16-bit code (0 when the slot is empty), a 16-bit prefix code and a suffix byte,
// kept together so that one probe reads one place.
inline constexpr uint32_t kGifSlotBytes = 2 + 2 + 1;
inline constexpr uint32_t kGifTableBytes = kGifTableSlots * kGifSlotBytes;
static_assert(kGifTableBytes == 40960);

inline constexpr uint32_t kGifCodes = 4096;

struct GifStringTable {
    uint8_t* slots = nullptr;  // kGifTableBytes
    // For each prefix code: the code of the last string found or put that extends it, and that
    // string's suffix with bit 8 set above it (0 when there is none yet).
    std::array<uint32_t, kGifCodes> recent{};
};

// Empties the slots and what the prefixes remember.
void gif_table_empty(GifStringTable& table);

// The code of the string prefix + suffix when it is the one the prefix remembers, else 0. A
// string remembered is always in the slots, where a search would find the same code.
inline uint16_t gif_table_recent(const GifStringTable& table, uint16_t prefix, uint8_t suffix) {
    const uint32_t entry = table.recent[prefix % kGifCodes];
    return (entry >> 16) == (suffix | 0x100u) ? uint16_t(entry) : 0;
}

inline void gif_table_remember(GifStringTable& table, uint16_t prefix, uint8_t suffix,
                               uint16_t code) {
    table.recent[prefix % kGifCodes] = code | (suffix | 0x100u) << 16;
}

// Where a search for the string prefix + suffix ended: the slot holding it, or else the empty
// slot where it belongs; kGifNoSlot when every slot the search can visit holds another string.
// The search runs for every pixel coded, so it is inline here.
inline constexpr uint32_t kGifNoSlot = kGifTableSlots;
inline uint32_t gif_table_find(const GifStringTable& table, uint16_t prefix, uint8_t suffix) {
    constexpr uint32_t kSlotMask = kGifTableSlots - 1;
    static_assert((kGifTableSlots & kSlotMask) == 0);
    // The offsets of the probes are the squares, which repeat after this many probes in a
    // table of 8192 slots: a search that has made them all has seen every slot it ever could.
    constexpr uint32_t kProbeCycle = kGifTableSlots / 2;
    // The four bytes from a slot's second: the code's high byte, then the prefix and suffix.
    const uint32_t string = uint32_t(prefix) << 8 | uint32_t(suffix) << 24;
    // Prefixes are codes below 4096 and suffixes bytes, so the first slot needs no wrapping.
    uint32_t slot = (uint32_t(suffix) << 5) ^ (prefix % kGifCodes);
    uint32_t step = 1;
    for (uint32_t probe = 0; probe < kProbeCycle; ++probe) {
        const uint8_t* at = table.slots + slot * kGifSlotBytes;
        // One test of both conditions, without a branch between them.
        const bool empty = get16le(at) == 0;
        const bool found = (get32le(at + 1) & 0xFFFFFF00u) == string;
        if (int(empty) | int(found)) return slot;
        // Deliberate: the probe wraps within the table whatever its step has grown to, and
        // gives up once its offsets start to repeat instead of searching a full cycle forever.
        slot = (slot + step) & kSlotMask;
        step += 2;
    }
    return kGifNoSlot;
}

// The code a slot holds, 0 when it is empty.
inline uint16_t gif_table_code(const GifStringTable& table, uint32_t slot) {
    return get16le(table.slots + slot * kGifSlotBytes);
}

// Puts the string in the slot and has its prefix remember it.
void gif_table_put(GifStringTable& table, uint32_t slot, uint16_t code, uint16_t prefix,
                   uint8_t suffix);

}  // namespace kx
