// The strip of colour swatches of a colour cluster: the control panel shows the current
// cluster's, the palette screen both clusters'. The button's identity numbers the cluster.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// A square outline, then the cluster's colours side by side across the inside; the swatch of
// the current colour carries a two-dot mark at its middle.
void see_cluster_strip(Button* b);
// The swatch under the pointer's column gives the current colour; cycle draw goes off.
void feel_cluster_strip(Button* b);

// The colour of the swatch whose right edge is the first at or beyond column x (the last swatch
// when none is); -1 for an empty cluster, which has no swatch.
int cluster_strip_colour_at(const Button* b, int x);

}  // namespace kx
