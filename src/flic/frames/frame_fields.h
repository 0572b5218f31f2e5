// The Settings fields of the frame operations: the four frame bookmarks, the four stored
// segments and the time-select segment they are exchanged with. Offsets are bytes of the
// 1076-byte record; every field is a 16-bit frame number.
#pragma once

#include <array>

#include "base/settings.h"

namespace kx {

namespace field {
// The bookmarks A, B, C, D (0, 9, 99 and 999 by default).
inline constexpr std::array<Field16, 4> marks = {Field16{422}, Field16{424}, Field16{426},
                                                 Field16{428}};
// The stored segments A, B, C, D: their starts, then their ends ((0, 9), (10, 19), (20, 29),
// (30, 39) by default).
inline constexpr std::array<Field16, 4> stored_segment_starts = {Field16{430}, Field16{432},
                                                                 Field16{434}, Field16{436}};
inline constexpr std::array<Field16, 4> stored_segment_ends = {Field16{438}, Field16{440},
                                                               Field16{442}, Field16{444}};
// The time-select segment; its end may lie below its start.
inline constexpr Field16 segment_start{300};
inline constexpr Field16 segment_end{302};
}  // namespace field

inline constexpr int kMarkCount = 4;
static_assert(field::marks.size() == kMarkCount && field::stored_segment_starts.size() == 4 &&
              field::stored_segment_ends.size() == 4);

}  // namespace kx
