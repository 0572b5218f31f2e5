// Stand-in: the drawing tools are not part of this build (see tools_standin.h).
#include "frame/program/tools_standin.h"

namespace kx {

void tool_standin() {}
const uint8_t* brush_cursor_image_standin() { return nullptr; }

}  // namespace kx
