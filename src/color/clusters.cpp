/*
 * Moves clusters between the Settings record and Cluster values, and turns them into the target
 * lists that palette operations walk. Access to a stored cluster goes through cluster_offset, and
 * the current-cluster functions first ask current_cluster which record to use. An operation takes
 * its list from targets, optionally drops repeats with distinct_targets, and can visit the map
 * entries with for_each_target.
 */
#include "color/clusters.h"

#include <algorithm>

#include "base/settings.h"

namespace kx {
namespace {

// A starts at 454 and B at 454 + 258 = 712; the colours follow the two count bytes, so B's first
// colour is at 714.
size_t cluster_offset(int which) {
    return field::clusters_offset + size_t(which == kClusterA ? 0 : 1) * kClusterRecordBytes;
}

}  // namespace

int current_cluster() {
    // Deliberate: any value but 0 selects cluster B, so a damaged selector read from a file
    // still names one of the two records.
    return settings.get(field::current_cluster) == 0 ? kClusterA : kClusterB;
}

Cluster read_cluster(int which) {
    const size_t base = cluster_offset(which);
    Cluster cluster;
    // Deliberate: a count beyond the 256 colours the record holds is read as 256, so positions
    // taken from it never leave the record.
    cluster.count = std::min<uint16_t>(settings.get(Field16{base}), kClusterCapacity);
    for (int i = 0; i < kClusterCapacity; ++i)
        cluster.entries[size_t(i)] = settings.get(Field8{base + 2 + size_t(i)});
    return cluster;
}

void write_cluster(int which, const Cluster& cluster) {
    const size_t base = cluster_offset(which);
    settings.set(Field16{base}, std::min<uint16_t>(cluster.count, kClusterCapacity));
    // Entries past the count are stored too, so a shorter cluster leaves nothing of the previous
    // one behind.
    for (int i = 0; i < kClusterCapacity; ++i)
        settings.set(Field8{base + 2 + size_t(i)}, cluster.entries[size_t(i)]);
}

Cluster read_current_cluster() {
    return read_cluster(current_cluster());
}
void write_current_cluster(const Cluster& cluster) {
    write_cluster(current_cluster(), cluster);
}

int current_cluster_count() {
    return read_current_cluster().count;
}

// Reads one byte instead of the whole record. The count is not consulted, so a position past it
// returns whatever the record holds there.
uint8_t current_cluster_color(int i) {
    i = std::clamp(i, 0, kClusterCapacity - 1);
    return settings.get(Field8{cluster_offset(current_cluster()) + 2 + size_t(i)});
}

Targets all_colors() {
    Targets t;
    t.count = kClusterCapacity;
    for (int i = 0; i < kClusterCapacity; ++i) t.index[size_t(i)] = uint8_t(i);
    return t;
}

Targets cluster_targets(const Cluster& cluster) {
    Targets t;
    t.count = cluster.count;
    t.index = cluster.entries;
    return t;
}

Targets targets() {
    if (settings.get(field::cluster_scope) == 1) return all_colors();
    return cluster_targets(read_current_cluster());
}

Targets distinct_targets(const Targets& targets) {
    std::array<bool, kClusterCapacity> seen{};
    Targets out;
    for (int i = 0; i < targets.count; ++i) {
        const uint8_t e = targets.index[size_t(i)];
        if (seen[e]) continue;
        seen[e] = true;
        out.index[size_t(out.count++)] = e;
    }
    return out;
}

// An index listed twice is passed to fn twice, and the second call sees the first one's change in
// map; pass the list through distinct_targets where that matters.
void for_each_target(ColorMap& map, const Targets& targets, TargetFn fn, int16_t s) {
    for (int i = 0; i < targets.count; ++i) {
        const int e = targets.index[size_t(i)];
        fn(s, &map.rgb[size_t(3 * e)], e, i, targets.count);
    }
}

}  // namespace kx
