// Autosave: a few seconds after the picture last changed, while the main loop waits with nothing
// new coming in, the current picture is written to the parked-picture scratch file together
// with the temporary flic's header, so that a kill or a power cut loses at most those seconds.
// The next start-up's unparking brings it back as the current frame's picture. Before any later
// write of the header (the frame written back or left, the flic rebuilt) the autosaved picture
// is deleted, so it never comes back over a frame it does not belong to.
#pragma once

#include <cstdint>

namespace kx {

// About three seconds of the clock.
inline constexpr uint32_t kAutosaveIdleJiffies = 210;

// The main loop's wait for input: waits as wait_input does, and when the picture changed and
// nothing new came for kAutosaveIdleJiffies, autosaves it and goes on waiting. Work the host
// hands in ends the wait too.
void autosave_wait_input();

// Writes the header and the picture now when the frame is dirty and the picture differs from
// the one last autosaved; true when it wrote them.
bool autosave_if_changed();

// Whether this run's autosaved picture is in its scratch file.
bool autosave_on_disk();

// Start-up brought back a picture the last run autosaved and it is the frame's edit: its scratch
// file is taken as this run's autosave of it, kept until the frame is written back or left.
void autosave_adopt_returned_picture();

}  // namespace kx
