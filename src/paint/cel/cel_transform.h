// STRETCH and TURN: the cel drawn stretched or turned over the picture while the user drags its
// handles, then pasted once through the current ink where it was left.
#pragma once

#include "paint/cel/cel_quad.h"

namespace kx {

void cel_stretch();
void cel_turn();

// Shared by both: the polls between redraws while a handle is dragged,
inline constexpr int kDragPoll = 4;
// and the picture put back, then the cel pasted through the ink onto the quad.
void finish_transform(const Quad& corners);
// The quad's outline crawls until a press: 1 for a fresh left press, 0 for anything else.
int crawl_quad(const Quad& corners);

}  // namespace kx
