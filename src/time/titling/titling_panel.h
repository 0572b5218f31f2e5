// The titling panel: movement, scrolling and justification, and the commands that make, edit
// and place the text and run the titling.
#pragma once

namespace kx {

void titling_panel();

}  // namespace kx
