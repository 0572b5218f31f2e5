// Rendering an operation over every frame of the flic into a whole new temporary flic, which
// replaces the old one only once it is complete and on disk.
#pragma once

#include <array>
#include <cstdint>

#include "time/time_op.h"

namespace kx {

// The current colour and the outline colour as time_render found them, so that under Glaze and
// Glass each frame paints with the entries of its own colour map closest to them.
struct RenderColours {
    uint8_t current = 0;
    uint8_t outline = 0;
    std::array<uint8_t, 3> current_rgb{};
    std::array<uint8_t, 3> outline_rgb{};
};
RenderColours remember_render_colours();
void restore_render_colours(const RenderColours& colours);

// Builds "KXTEMP2.FLX" frame by frame through op, with its ring frame, and puts it in the place
// of "KXTEMP.FLX". On abort or failure the old flic stays as it was. Either way the current
// frame is shown again. Returns whether the new flic took the old one's place.
bool render_all_frames(TimeOp op, const RenderColours& colours);

// Lets a crash test end the program between two writes of the new file: the hook runs before
// every write and every flush to the device, and before the new file replaces the old one.
void set_render_write_hook(void (*hook)());

}  // namespace kx
