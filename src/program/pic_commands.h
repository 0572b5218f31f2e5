// The PIC menu's whole-picture commands that run through time select: CLEAR, APPLY INK and
// SEPARATE.
#pragma once

namespace kx {

void pic_clear();
void pic_apply_ink();
// Waits for a click on the picture, lets the user choose the area and colours as the SEP. tool
// does, then paints them through time select.
void pic_separate();

}  // namespace kx
