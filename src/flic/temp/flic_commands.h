// The FLIC menu's commands that replace the whole temporary flic: NEW and RESET.
#pragma once

namespace kx {

// "New Flic - abandon current flic?": on yes, clears the picture and starts a new one-frame flic.
// Returns whether a new flic was made.
bool flic_new();
// "Reset to default flix?": on yes, the default settings and colour map come back and the flic
// becomes a copy of "DEFAULT.FLX" from the current directory, or a new flic when that cannot be
// copied or opened. Returns whether the flic was replaced.
bool flic_reset();

}  // namespace kx
