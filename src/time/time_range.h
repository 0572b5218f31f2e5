// Which frames a time-select run visits and the positions handed to the operation.
#pragma once

namespace kx {

struct TimeRun {
    int first = 0;      // first frame, the lower one
    int last = 0;       // last frame
    int direction = 1;  // +1, or -1 when the marks are reversed and the positions count down
    int position = 0;   // position handed to the operation for the first frame
    int count = 1;      // frames in the run
};

// The frames of the flic, at least 1.
int time_frames();
// Brings both segment marks into 0 to frames - 1.
void clamp_marks();
// The run for the time mode, the current frame and the marks (clamped first).
TimeRun time_range();

}  // namespace kx
