// What the time panel tells the segment strip: whom to tell when a mark or the mode changed.
#pragma once

namespace kx {

void set_segment_changed_hook(void (*hook)());

}  // namespace kx
