// The TRACE menu: drawing an animation frame by frame over guides. A frame's figures are marked
// in the first guide colour, what was just drawn is carried to the next frame as a guide or as
// a copy, an in-between frame shows its two neighbours in the two guide colours, and what
// changed on a frame can be clipped into a cel. Pixels of the key colour are empty for all of
// them; the guide colours are the second and third colour swatches.
#pragma once

namespace kx {

// Through time select: every figure pixel becomes the first guide colour; the first guide
// colour becomes the key colour; both guide colours become the key colour.
void blue_frame();
void unblue_frame();
void erase_guides();

// Writes the current frame back and goes on to the next one, showing what was drawn on this
// frame over it: as first-colour guides (next_blue, which first takes the old guides off this
// frame) or as the changed pixels themselves (repeat_changes). Each returns whether the next
// frame became current.
bool next_blue();
bool repeat_changes();

// Inserts a frame after the current one that shows the current frame's figures in the first
// guide colour under the next frame's in the second, and makes it current. False, with the
// current frame and the flic as they were, when the insert cannot be done.
bool insert_tween();

// The pixels that differ from the stored picture of the current frame, cut out as the new cel
// (key colour where they are equal). False when nothing changed or it could not be done.
bool clip_changes();

}  // namespace kx
