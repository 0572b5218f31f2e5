// Rearranging colours: the operations of the palette's arrange menu, which permute the colour
// values of the targets among themselves.
#pragma once

#include "color/clusters.h"
#include "raster/screen.h"

namespace kx {

// The targets' colours by r + g + b, largest first.
void luma_sort(ColorMap& map, const Targets& targets);
// The targets' colours chained from the first, each followed by the nearest one left.
void gradients(ColorMap& map, const Targets& targets);
// As gradients, but each next colour is sought half a step further along the direction from
// the one before, so the chain keeps its direction through colour space.
void spectrums(ColorMap& map, const Targets& targets);
// How far "cycle" moves the colours on one frame: one step when it runs once on one frame,
// otherwise the frame's position in the run, so the colours move one step per frame.
int cycle_shift(int position, int count);
// The colour at position i moves to position (i + k) mod count.
void cycle_targets(ColorMap& map, const Targets& targets, int k);
// The colours of the two clusters' entries exchanged, position by position.
void trade_cluster_colors(ColorMap& map, const Cluster& a, const Cluster& b);

}  // namespace kx
