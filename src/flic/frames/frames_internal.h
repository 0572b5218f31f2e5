// What the files of the frame operations share. Nothing outside src/flic/frames/ includes this.
#pragma once

#include <cstdint>

namespace kx::frames_detail {

// The menus taken off the picture for the life of the bracket; at its end the zoom view is
// refreshed and the menus put back.
class MenusHidden {
  public:
    MenusHidden();
    ~MenusHidden();
    MenusHidden(const MenusHidden&) = delete;
    MenusHidden& operator=(const MenusHidden&) = delete;
};

// Writes the current frame back and makes the undo screen show it again. False (after the
// write-back's message) when it could not be written: the move must not happen.
bool flush_current();
// The undo screen's picture (the stored current frame) back into the render screen, palette
// included.
void picture_from_undo();
// The render screen's picture into the undo screen.
void undo_from_picture();
// The frame number brought into 0 .. frames - 1 by clamping.
int frame_in_flic(int frame);
// The current frame's stored picture decoded into the render screen and the undo screen.
bool show_stored_current();

// Plays `count` frames (kPlayUntilStopped: until stopped) from the current frame at `speed`
// jiffies a frame, without writing anything back. True when the count ran out, false when
// stopped or a frame could not be read.
bool play_frames(int count, uint16_t speed);
// play_range at the given speed.
bool play_range_at(int start, int end, uint16_t speed);

}  // namespace kx::frames_detail
