// The special effects: whole-picture transformations chosen from the "Special Effects" menu.
// Most are time operations, so time select applies them to one frame, the segment or all
// frames; the trails and the frame numbers always run over the whole flic.
#pragma once

#include <cstdint>

#include "raster/screen.h"

namespace kx {

// The "Special Effects" choice menu, running the chosen effect.
void effects_menu();

// The effects as the menu runs them, each with the zoom view suspended and the swap screen, cel
// and mask parked around it.
void shrink_x2();
void expand_x2();
void crop_effect();
void trails_effect();
void pixelate_effect();
void engrave_effect();
void lace_effect();
void greys_only();
void blue_numbers();

// ---- The operations on the render screen ----------------------------------------------------

// Halves the picture into its top-left quarter; the rest becomes the key colour.
void shrink_op(int16_t position, int16_t count, int16_t scale);
// Doubles the 160 by 100 area at the zoom window's origin onto the whole picture.
void expand_op(int16_t position, int16_t count, int16_t scale);
// Fills outside the box x0..x1, y0..y1 (both included) with the key colour.
void set_crop_box(int x0, int y0, int x1, int y1);
void crop_op(int16_t position, int16_t count, int16_t scale);
// Blocks of w by h, each filled with its average colour.
void set_pixelate_unit(int w, int h);
void pixelate_op(int16_t position, int16_t count, int16_t scale);
// Two colours (0 black, 1 white) by error diffusion, in two patterns.
void engrave_op(int16_t position, int16_t count, int16_t scale);
void lace_op(int16_t position, int16_t count, int16_t scale);
// A grey ramp in entries 0 to 63, every pixel at its grey level.
void greys_op(int16_t position, int16_t count, int16_t scale);
// The frame's number (position + 1) at the top right.
void frame_number_op(int16_t position, int16_t count, int16_t scale);

// The trails: what the frames before left shows on every frame after the first.
enum class TrailKind { transparent = 1, zero_clear = 2, key_clear = 3 };
// `work` holds the trail so far, at first frame 0's picture; the caller keeps it while the
// trail runs.
void start_trail(TrailKind kind, Screen* work);
void trail_op(int16_t position, int16_t count, int16_t scale);

}  // namespace kx
