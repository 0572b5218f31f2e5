// Ink numbers are not positions in the alphabetic ink list: this table gives the ink number at
// each list position, and its inverse the list position of each ink number.
#pragma once

#include <array>
#include <cstdint>

namespace kx {

inline constexpr int kInkCount = 26;

inline constexpr std::array<uint8_t, kInkCount> kInkOrder = {
    10, 17, 20, 21, 22, 6, 4, 11, 18, 2, 16, 9, 3, 0, 23, 25, 7, 24, 5, 13, 14, 19, 12, 15, 1, 8};

// The list position of an ink number, or -1 for a number no ink has.
constexpr int ink_list_position(int ink) {
    for (int position = 0; position < kInkCount; ++position) {
        if (kInkOrder[position] == ink) return position;
    }
    return -1;
}

}  // namespace kx
