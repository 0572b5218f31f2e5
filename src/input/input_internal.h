// Functions the files of the input module share with each other and nobody else.
#pragma once

namespace kx::input_detail {

// The pointing device read by the poll: the tablet after init_tablet, the mouse otherwise.
void use_tablet_device(bool tablet);
// Moves a drawn cursor to the pointer's new place: erase, save, draw.
void cursor_follow_pointer();
// Draws the cursor unless it is already shown; true when this call drew it.
bool cursor_show_once();

}  // namespace kx::input_detail
