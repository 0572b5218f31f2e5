#include "color/palette_values.h"

#include <algorithm>

#include "color/cluster_build.h"

namespace kx {

void ramp_colors(ColorMap& map, const Cluster& cluster, const RgbTriple& start,
                 const RgbTriple& stop) {
    for (int i = 0; i < cluster.count; ++i)
        set_rgb(map, cluster.entries[size_t(i)], interpolate_rgb(start, stop, i, cluster.count));
}

void tint_colors(ColorMap& map, const Targets& targets, const RgbTriple& source, int percent) {
    const Targets once = distinct_targets(targets);
    for (int i = 0; i < once.count; ++i) {
        const int e = once.index[size_t(i)];
        set_rgb(map, e, blend_toward(rgb_at(map, e), source, percent));
    }
}

void negative_colors(ColorMap& map, const Targets& targets, int percent) {
    const Targets once = distinct_targets(targets);
    for (int i = 0; i < once.count; ++i) {
        const int e = once.index[size_t(i)];
        const RgbTriple c = rgb_at(map, e);
        const RgbTriple negative{uint8_t(63 - c[0]), uint8_t(63 - c[1]), uint8_t(63 - c[2])};
        set_rgb(map, e, blend_toward(c, negative, percent));
    }
}

void copy_colors_from(ColorMap& map, const Targets& targets, const ColorMap& source) {
    for (int i = 0; i < targets.count; ++i) {
        const int e = targets.index[size_t(i)];
        set_rgb(map, e, rgb_at(source, e));
    }
}

void paste_colors(ColorMap& map, const Targets& targets, const ColorList& colors) {
    const int n = std::min(targets.count, int(colors.size()));
    for (int i = 0; i < n; ++i) set_rgb(map, targets.index[size_t(i)], colors[size_t(i)]);
}

void blend_colors(ColorMap& map, const Targets& targets, const ColorList& colors, int percent) {
    const int n = std::min(targets.count, int(colors.size()));
    for (int i = 0; i < n; ++i) {
        const int e = targets.index[size_t(i)];
        set_rgb(map, e, blend_toward(rgb_at(map, e), colors[size_t(i)], percent));
    }
}

}  // namespace kx
