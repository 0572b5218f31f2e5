/*
 * Builds clusters as plain values from index ranges, usage tables, pixels, colour ramps or other
 * clusters, without touching the Settings record. Each builder starts from an empty cluster or a
 * copy, and entry order matters to the result. For a ramp, ramp_length tries each length with
 * ramp_error, and the winning length goes to ramp_cluster with the same map and ends.
 */
#include "color/cluster_build.h"

#include <algorithm>
#include <cstdlib>

#include "base/numbers.h"
#include "raster/color_ops.h"
#include "raster/scale.h"

namespace kx {
namespace {

// There is no capacity check here, so the caller must keep the total at 256 entries or fewer.
void append(Cluster& cluster, int index) {
    cluster.entries[cluster.count++] = uint8_t(index);
}

}  // namespace

Cluster range_cluster(int start, int stop) {
    Cluster cluster;
    const int step = stop < start ? -1 : 1;
    for (int i = start;; i += step) {
        append(cluster, i);
        if (i == stop) break;
    }
    return cluster;
}

int count_unused(const uint8_t* used) {
    return int(std::count(used, used + kClusterCapacity, 0));
}

Cluster unused_cluster(const uint8_t* used, int n) {
    Cluster cluster;
    for (int i = 0; i < kClusterCapacity && cluster.count < n; ++i) {
        if (!used[i]) append(cluster, i);
    }
    return cluster;
}

Cluster samples_cluster(const uint8_t* samples, int n) {
    Cluster cluster;
    for (int i = 0; i < std::min(n, kClusterCapacity); ++i) append(cluster, samples[i]);
    return cluster;
}

RgbTriple interpolate_rgb(const RgbTriple& start, const RgbTriple& stop, int i, int n) {
    RgbTriple c;
    for (size_t k = 0; k < 3; ++k)
        c[k] = uint8_t(interpolate(start[k], stop[k], int16_t(i), int16_t(n)));
    return c;
}

int ramp_error(const ColorMap& map, const RgbTriple& start, const RgbTriple& stop, int n) {
    int misfit = 0;
    for (int i = 0; i < n; ++i) {
        const RgbTriple ideal = interpolate_rgb(start, stop, i, n);
        const RgbTriple nearest = rgb_at(map, closest_color(ideal.data(), map, 256));
        for (size_t k = 0; k < 3; ++k) misfit += 16 * std::abs(ideal[k] - nearest[k]);
    }
    int span = 0;
    for (size_t k = 0; k < 3; ++k) span += std::abs(start[k] - stop[k]);
    // The steepness share falls roughly with the square of n, which favours longer ramps when the
    // fit is equal: with misfit 0 and span 63, n = 2 gives 1008 / 4 / 2 = 126 and n = 3 gives 1008
    // / 6 / 3 = 56.
    return (misfit + 16 * span / (2 * n)) / n;
}

int ramp_length(const ColorMap& map, const RgbTriple& start, const RgbTriple& stop) {
    int best = 2;
    int best_error = ramp_error(map, start, stop, 2);
    for (int n = 3; n <= 32; ++n) {
        const int error = ramp_error(map, start, stop, n);
        if (error < best_error) {
            best_error = error;
            best = n;
        }
    }
    return best;
}

Cluster ramp_cluster(const ColorMap& map, const RgbTriple& start, const RgbTriple& stop, int n) {
    Cluster cluster;
    for (int i = 0; i < n; ++i)
        append(cluster, closest_color(interpolate_rgb(start, stop, i, n).data(), map, 256));
    return cluster;
}

Cluster near_cluster(const ColorMap& map, const RgbTriple& colour, int threshold) {
    const int t = scale(int16_t(threshold), 109, 100);
    Cluster cluster;
    for (int i = 0; i < kClusterCapacity; ++i) {
        if (color_distance(rgb_at(map, i), colour) <= t * t) append(cluster, i);
    }
    return cluster;
}

// Works by membership, so repeats and order are lost: inverting twice gives the original indices
// sorted and each once. A cluster holding all 256 gives an empty one.
Cluster invert_cluster(const Cluster& cluster) {
    std::array<bool, kClusterCapacity> in{};
    for (int i = 0; i < cluster.count; ++i) in[cluster.entries[size_t(i)]] = true;
    Cluster out;
    for (int i = 0; i < kClusterCapacity; ++i) {
        if (!in[size_t(i)]) append(out, i);
    }
    return out;
}

Cluster ping_pong_cluster(const Cluster& cluster) {
    Cluster out = cluster;
    // Starting at count - 2 skips the last entry, so 1 2 3 becomes 1 2 3 2 1; with 0 or 1 entries
    // the loop never runs. From 200 entries only 56 more fit.
    for (int i = cluster.count - 2; i >= 0 && out.count < kClusterCapacity; --i)
        append(out, cluster.entries[size_t(i)]);
    return out;
}

Cluster reverse_cluster(const Cluster& cluster) {
    Cluster out = cluster;
    std::reverse(out.entries.begin(), out.entries.begin() + out.count);
    return out;
}

}  // namespace kx
