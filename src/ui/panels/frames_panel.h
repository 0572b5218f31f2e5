// The FRAMES panel: moving between frames, playing, the frame count, inserting, deleting and
// multiplying frames, the bookmarks and stored segments, the play speed and time select. It
// spans the display's width from line 137 down and opens where the control panel lies.
#pragma once

namespace kx {

// Runs the panel until it is closed.
void frames_panel();
// Redraws the panel, when it is the one shown, after a mark or the time mode changed.
void frames_panel_segment_changed();
// The menus' and the frame controls' way to the panel.
void frames_menu();

}  // namespace kx
