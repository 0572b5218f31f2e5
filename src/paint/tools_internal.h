// Steps the drawing tools share.
#pragma once

#include <cstdint>

#include "base/settings.h"
#include "paint/paint_fields.h"

namespace kx {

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
