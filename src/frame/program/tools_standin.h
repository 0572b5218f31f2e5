// Stand-in for the drawing tools until they are built: every tool waits for nothing and draws
// nothing, and the cursor carries no brush image.
#pragma once

#include <cstdint>

namespace kx {

void tool_standin();
const uint8_t* brush_cursor_image_standin();

}  // namespace kx
