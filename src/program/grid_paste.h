// The grid menu's " paste": the grid's lines drawn into the picture with the current ink, as a
// whole-picture operation that time select can run over frames.
#pragma once

namespace kx {

void paste_grid();

}  // namespace kx
