// Building a cluster: the operations of the palette's cluster menu as functions of colour maps,
// pictures and clusters. They change only the cluster, never a colour.
#pragma once

#include <cstdint>

#include "color/clusters.h"
#include "color/palette_math.h"
#include "raster/screen.h"

namespace kx {

// The consecutive indices from start to stop, both included, descending when stop < start.
Cluster range_cluster(int start, int stop);

// used: 256 entries, non-zero for a colour some pixel has (mark_used_colors).
int count_unused(const uint8_t* used);
// The first n unused indices in index order.
Cluster unused_cluster(const uint8_t* used, int n);

// The colours of n pixels (at most 256) in order.
Cluster samples_cluster(const uint8_t* samples, int n);

// The colour at step i of n from start to stop, each component interpolated and rounded.
RgbTriple interpolate_rgb(const RgbTriple& start, const RgbTriple& stop, int i, int n);
// The error of a ramp of n steps from start to stop whose colours are the nearest ones of map:
// the component errors of every step, plus a share for the ramp's own steepness, per step.
int ramp_error(const ColorMap& map, const RgbTriple& start, const RgbTriple& stop, int n);
// The number of steps, 2 to 32, with the smallest error; the first wins a tie.
int ramp_length(const ColorMap& map, const RgbTriple& start, const RgbTriple& stop);
// The nearest colour of map to each of the n steps from start to stop.
Cluster ramp_cluster(const ColorMap& map, const RgbTriple& start, const RgbTriple& stop, int n);

// Every index within the threshold (a percentage, 0..100) of colour, in index order.
Cluster near_cluster(const ColorMap& map, const RgbTriple& colour, int threshold);

// Every index not in the cluster, in index order.
Cluster invert_cluster(const Cluster& cluster);
// The entries again in reverse order after them, without repeating the last, up to 256.
Cluster ping_pong_cluster(const Cluster& cluster);
Cluster reverse_cluster(const Cluster& cluster);

}  // namespace kx
