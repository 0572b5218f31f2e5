// Reading the current colour cluster out of the Settings record, where both clusters live: a
// cluster is a 16-bit count followed by 256 colour indices.
#pragma once

#include <cstdint>

namespace kx {

// Entries of the current cluster, at most 256.
int current_cluster_count();
// The colour at position i (0..255) of the current cluster.
uint8_t current_cluster_color(int i);

}  // namespace kx
