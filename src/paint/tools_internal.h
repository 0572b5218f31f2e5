// Steps the drawing tools share.
#pragma once

#include <cstdint>

#include "base/settings.h"
#include "input/input.h"
#include "paint/paint_fields.h"

namespace kx {

// Whether shapes are drawn filled.
inline bool shape_filled() {
    return settings.get(field::filled) != 0;
}
inline bool left_button_held() {
    return (input_state().buttons & kButtonLeft) != 0;
}

// With cycle draw on, the current colour moves one step through the cluster.
void cycle_step();

// Runs draw with the current colour replaced by the outline colour (the 2 COLOR outline).
template <typename Draw>
void with_outline_color(Draw draw) {
    uint16_t saved = settings.get(field::ccolor);
    settings.set(field::ccolor, settings.get(field::outline_color));
    draw();
    settings.set(field::ccolor, saved);
}

}  // namespace kx
