// The Settings fields of the special effects.
#pragma once

#include "base/settings.h"

namespace kx::field {
inline constexpr Field16 quant_w{276};  // the last pixelate unit
inline constexpr Field16 quant_h{278};
}  // namespace kx::field
