// The Settings fields of titling; the text window is the text tool's (paint/text/text_fields.h).
#pragma once

#include "base/settings.h"

namespace kx {

namespace field {
inline constexpr Field16 justify{978};      // 0 "left", 1 "right", 2 "center", 3 "fill line"
inline constexpr Field16 scroll_unit{980};  // 0 "by pixel", 1 "by character"
inline constexpr Field16 movement{982};     // see TitleMovement
}  // namespace field

enum TitleMovement : int {
    kScrollUp = 0,
    kScrollAcross = 1,
    kTypeOn = 2,
    kStill = 3,
};

}  // namespace kx
