// The Settings fields the cel keeps besides the key mode (base/settings.h).
#pragma once

#include "base/settings.h"

namespace kx::field {
inline constexpr Field16 auto_fit{308};  // "Auto Fit Colors"
}  // namespace kx::field
