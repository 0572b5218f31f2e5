// Changing colour values: the operations of the palette's value menu as functions of colour
// maps. Percentages are 0..100; callers scale them by an operation's fraction first.
#pragma once

#include <vector>

#include "color/clusters.h"
#include "color/palette_math.h"
#include "raster/screen.h"

namespace kx {

using ColorList = std::vector<RgbTriple>;

// The cluster's entries become the colours from start to stop over the cluster's count.
void ramp_colors(ColorMap& map, const Cluster& cluster, const RgbTriple& start,
                 const RgbTriple& stop);
// Each target, each index once, moved percent of the way to the source colour.
void tint_colors(ColorMap& map, const Targets& targets, const RgbTriple& source, int percent);
// Each target, each index once, moved percent of the way to its own negative.
void negative_colors(ColorMap& map, const Targets& targets, int percent);
// Each target index e gets entry e of the source map.
void copy_colors_from(ColorMap& map, const Targets& targets, const ColorMap& source);
// The target at position i gets colour i of the list, as far as both go.
void paste_colors(ColorMap& map, const Targets& targets, const ColorList& colors);
// The target at position i moves percent of the way to colour i of the list, as far as both go.
void blend_colors(ColorMap& map, const Targets& targets, const ColorList& colors, int percent);

}  // namespace kx
