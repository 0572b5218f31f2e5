// The Settings fields of the optics screen.
#pragma once

#include "base/settings.h"

namespace kx::field {
inline constexpr Field16 optics_mode{320};        // 0 SPIN, 1 SIZE, 2 MOVE, 3 PATH
inline constexpr Field16 spin_mode{322};          // 0 CENTER, 1 AXIS, 2 TURNS
inline constexpr Field16 size_mode{324};          // 0 CENTER, 1 X, 2 Y, 3 BOTH
inline constexpr Field16 path_type{326};          // 0 SPLINE, 1 POLYGON, 2 SAMPLED, 3 CLOCKED
inline constexpr Field16 mouse_axes{328};         // 0 XY, 1 XZ, 2 ZY, 3 Z, 4 Y, 5 X
inline constexpr Field16 turn_unit{330};          // 1, 2, 4, 6, 8 or 360 parts of a turn
inline constexpr Field16 size_mouse{332};         // 0 PROPORTIONAL, 1 XY, 2 X, 3 Y
inline constexpr size_t kOpticsMoveOffset = 334;  // the current move, 50 bytes
inline constexpr Field16 element{390};            // 0 FLIC, 1 CEL, 2 POLYGON, 3 SPLINE
inline constexpr Field16 optics_outline{392};
inline constexpr Field16 path_closed{992};
}  // namespace kx::field
