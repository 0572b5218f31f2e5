// The Settings fields the inks, the brush and the drawing tools keep. Offsets are bytes of the
// 1076-byte record; 16-bit fields are little-endian.
#pragma once

#include <cstddef>

#include "base/settings.h"
#include "color/color_fields.h"

namespace kx {

namespace field {
// Colours and inks.
inline constexpr Field8 key_color{18};                // the first colour swatch
inline constexpr Field8 trace_color1{19};             // the second swatch: the guides of a frame
inline constexpr Field8 trace_color2{20};             // the third swatch: the next frame's guides
inline constexpr Field8 outline_color{25};            // the seventh swatch: the 2 COLOR outline
inline constexpr Field16 ink_strength{58};            // 0..100
inline constexpr Field16 dither{60};                  // flag
inline constexpr size_t ink_strengths_offset = 1000;  // 26 bytes: strength | 0x80 for dither
inline constexpr Field16 rgrad_x{280};
inline constexpr Field16 rgrad_y{282};
inline constexpr Field16 rgrad_radius{284};
inline constexpr Field16 mask_create{1034};
inline constexpr Field16 mask_use{1036};
inline constexpr Field16 cycle_index{976};
inline constexpr Field8 grad_fallback{1042};  // what a gradient over an empty range paints

// Tools.
inline constexpr Field16 filled{30};
inline constexpr Field16 two_color{32};
inline constexpr Field16 closed{34};
inline constexpr Field16 air_speed{270};
inline constexpr Field16 spray_width{272};
inline constexpr Field16 sep_mode{1038};  // 0 single, 1 near, 2 cluster
inline constexpr Field16 sep_boxed{1040};
}  // namespace field

// The key colour, which cels leave out while key mode is on.
inline uint8_t key_color() {
    return settings.get(field::key_color);
}
inline bool key_mode() {
    return settings.get(field::key_mode) != 0;
}

// The saved strength-and-dither byte of an ink type (0..25).
constexpr Field8 ink_strengths_entry(int type) {
    return Field8{field::ink_strengths_offset + size_t(type)};
}

}  // namespace kx
