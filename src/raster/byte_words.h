// Eight pixels at a time: the word helpers of the scans that look for runs, changes and colours.
// The first pixel of a word is its lowest byte.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kx {

static_assert(std::endian::native == std::endian::little);

inline constexpr uint64_t kByteLowBits = 0x0101010101010101ull;
inline constexpr uint64_t kByteHighBits = 0x8080808080808080ull;

inline uint64_t load_word(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The high bit of every byte of v that is zero, and no other bit. The sum never carries from
// one byte into the next.
inline uint64_t zero_byte_bits(uint64_t v) {
    return ~(((v & ~kByteHighBits) + ~kByteHighBits) | v | ~kByteHighBits);
}

}  // namespace kx
