// The Settings fields of the polygon-shaped tools (16-bit, little-endian, offsets in the
// 1076-byte record).
#pragma once

#include "base/settings.h"

namespace kx::field {
inline constexpr Field16 shape_points{252};  // "POINTS:", 3..32
inline constexpr Field16 inner_ratio{254};   // "INNER RADIUS RATIO", 0..100 percent
inline constexpr Field16 tension{394};       // "TENS", -20..20
inline constexpr Field16 continuity{396};    // "CONT", -20..20
inline constexpr Field16 bias{398};          // "BIAS", -20..20
}  // namespace kx::field
