// The Settings fields of the text window, shared by the text tool and titling.
#pragma once

#include "base/settings.h"

namespace kx::field {
inline constexpr Field16 text_x{64};
inline constexpr Field16 text_y{66};
inline constexpr Field16 text_w{68};
inline constexpr Field16 text_h{70};
}  // namespace kx::field
