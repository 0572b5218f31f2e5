/*
 * Asks for two colour picks and keeps them as r g b values rather than indices, so later changes
 * to the map leave the stored ends alone.
 */
#include "color/menu/ramp_ends.h"

#include "color/menu/pick_color.h"
#include "raster/screen.h"

namespace kx {
namespace {

RampEnds ends;

}  // namespace

bool pick_ramp_ends() {
    const int start = pick_color("start");
    if (start < 0) return false;
    const int stop = pick_color("stop");
    if (stop < 0) return false;
    ends.start = rgb_at(*render_screen->cmap, start);
    ends.stop = rgb_at(*render_screen->cmap, stop);
    return true;
}

const RampEnds& ramp_ends() {
    return ends;
}

}  // namespace kx
