// Showing an operation over the chosen frames without storing anything.
#pragma once

#include "time/time_op.h"

namespace kx {

// Steps through the run frame by frame, showing each with op applied; a key or a fresh right
// press ends it. The picture, the current frame and the stored flic are as they were after it.
void time_preview(TimeOp op);

}  // namespace kx
