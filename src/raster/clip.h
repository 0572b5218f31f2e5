// Destination clipping shared by the rectangle copies and the rectangle fills.
#pragma once

#include "platform/platform.h"

namespace kx::raster_detail {

struct ClipRect {
    int width, height;
    int sx, sy;  // source top-left, moved along with a clipped-off left or top edge
    int dx, dy;  // destination top-left
};

// Clips one axis of the destination against [0, limit). Returns false when nothing is left.
inline bool clip_axis(int& size, int& source, int& dest, int limit) {
    if (size <= 0 || dest >= limit) return false;
    if (dest + size > limit) size = limit - dest;
    if (dest < 0) {
        size += dest;
        if (size <= 0) return false;
        source -= dest;
        dest = 0;
    }
    return true;
}

// Clips the destination rectangle to the 320 by 200 display area, columns first.
inline bool clip_to_display(ClipRect& r) {
    return clip_axis(r.width, r.sx, r.dx, kDisplayWidth) &&
           clip_axis(r.height, r.sy, r.dy, kDisplayHeight);
}

}  // namespace kx::raster_detail
