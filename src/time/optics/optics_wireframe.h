// The dashed wireframe of the move: the element's outline and an axis marker at a fraction of
// the move, drawn straight onto the display and taken off again from the undo screen.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "time/optics/optics_math.h"

namespace kx {

struct Wireframe {
    std::vector<ScreenPoint> outline;
    bool closed = true;
    std::array<ScreenPoint, 4> marker{};  // the centre, then the ends of its three arms
};

// The wireframe at fraction s of the current move and its chain.
Wireframe wireframe_at(int16_t s);
// Dashed in menu colours 0 and 2, starting at the dash phase; the phase then advances.
void draw_wireframe(const Wireframe& w);
// Puts back the undo screen's pixels along the same lines.
void erase_wireframe(const Wireframe& w);

// WIREFRAME: the move over the run, a frame every flic-speed jiffies, until the run ends, a
// key comes or the right button is pressed. The picture is left as it was.
void preview_wireframe();

}  // namespace kx
