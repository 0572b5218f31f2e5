// The time panel: choosing the frames a whole-picture operation goes to and its easing, then
// rendering or previewing it. It takes the control panel's place at the bottom of the screen.
#pragma once

#include "time/time_op.h"
#include "ui/widgets/button.h"

namespace kx {

// Runs the time panel as a modal panel for op; with no op (null) "render" and "preview" are
// disabled and only the options can be set.
void open_time_panel(TimeOp op);
// The panel with no op, for the "T" button's right click and the menus.
void time_select_options();

// The mark buttons, the segment slider, "f" "s" "a" and the run count: the first of them (the
// rest follow through `next`). They exist once and hang under a container (`see_container`) in
// every panel that shows them; drawing the container brings them to it.
Button* time_segment_strip();
// Redraws the two mark numbers, the slider and the run count where the strip is shown.
void redraw_segment_strip();

}  // namespace kx
