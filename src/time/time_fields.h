// The Settings fields of time select: the "T" toggle, the two segment marks, the easing
// options and the mode. Values read from a settings file or the temporary flic may be anything,
// so they are read through the functions below, which keep them in range.
#pragma once

#include "base/settings.h"
#include "flic/frames/frame_fields.h"  // the two segment marks, shared with the FRAMES panel

namespace kx {

namespace field {
inline constexpr Field16 tween{314};  // 0 "still": every frame gets the whole operation
inline constexpr Field16 in_slow{316};
inline constexpr Field16 ping_pong{318};
inline constexpr Field16 reverse{386};
inline constexpr Field16 complete{388};
inline constexpr Field16 time_mode{400};  // 0 "to frame", 1 "to segment", 2 "to all"
inline constexpr Field16 out_slow{994};
}  // namespace field

// Any value but 0 is on.
inline bool time_flag(Field16 f) {
    return settings.get(f) != 0;
}
inline void set_time_flag(Field16 f, bool on) {
    settings.set(f, uint16_t(on ? 1 : 0));
}

// Deliberate: a time mode beyond "to all" from a damaged settings record is taken as "to
// frame", the mode that changes the fewest stored frames.
inline int time_mode() {
    const int mode = settings.get(field::time_mode);
    return mode <= 2 ? mode : 0;
}

}  // namespace kx
