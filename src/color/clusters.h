// The two colour clusters, A (0) and B (1): ordered lists of colour-map indices kept inside the
// Settings record, and the targets of a palette operation, which are either the current cluster
// or all 256 colours.
#pragma once

#include <array>
#include <cstdint>

#include "color/color_fields.h"
#include "raster/fn_ref.h"
#include "raster/screen.h"

namespace kx {

struct Cluster {
    uint16_t count = 0;  // 0..256
    std::array<uint8_t, kClusterCapacity> entries{};
};

inline constexpr int kClusterA = 0;
inline constexpr int kClusterB = 1;

// 0 or 1.
int current_cluster();
Cluster read_cluster(int which);
void write_cluster(int which, const Cluster& cluster);
Cluster read_current_cluster();
void write_current_cluster(const Cluster& cluster);

// What the inks and tools read: the entries of the current cluster, at most 256, and the colour
// at position i (clamped to 0..255).
int current_cluster_count();
uint8_t current_cluster_color(int i);

// The colour indices an operation changes, in order.
struct Targets {
    int count = 0;
    std::array<uint8_t, kClusterCapacity> index{};
};
Targets all_colors();
Targets cluster_targets(const Cluster& cluster);
// All 256 colours when cluster_scope is 1, otherwise the current cluster in cluster order.
Targets targets();
// The same indices, each one once, in the order they first appear.
Targets distinct_targets(const Targets& targets);

// fn(s, entry, index, position, count) for each target: entry is the target's r g b in map,
// position counts 0, 1, ... in target order and count is the number of targets.
using TargetFn = FnRef<void(int16_t s, uint8_t* entry, int index, int position, int count)>;
void for_each_target(ColorMap& map, const Targets& targets, TargetFn fn, int16_t s);

}  // namespace kx
