/*
 * Each operation writes straight into the given map. Those that move an entry by a percentage
 * start from its present value, so running one again moves it further, while ramp, copy and paste
 * set values outright.
 */
#include "color/palette_values.h"

#include "color/cluster_build.h"

namespace kx {

void ramp_colors(ColorMap& map, const Cluster& cluster, const RgbTriple& start,
                 const RgbTriple& stop) {
    for (int i = 0; i < cluster.count; ++i)
        set_rgb(map, cluster.entries[size_t(i)], interpolate_rgb(start, stop, i, cluster.count));
}

void tint_colors(ColorMap& map, const Targets& targets, const RgbTriple& source, int percent) {
    for_each_target(
        map, distinct_targets(targets),
        [&](int16_t, uint8_t* entry, int index, int, int) {
            set_rgb(map, index, blend_toward({entry[0], entry[1], entry[2]}, source, percent));
        },
        0);
}

void negative_colors(ColorMap& map, const Targets& targets, int percent) {
    for_each_target(
        map, distinct_targets(targets),
        [&](int16_t, uint8_t* entry, int index, int, int) {
            const RgbTriple c{entry[0], entry[1], entry[2]};
            // Needs components of 0 to 63, or the subtraction wraps. A component of 20 has the
            // negative 43, and 50 percent gives 32.
            const RgbTriple negative{uint8_t(63 - c[0]), uint8_t(63 - c[1]), uint8_t(63 - c[2])};
            set_rgb(map, index, blend_toward(c, negative, percent));
        },
        0);
}

void copy_colors_from(ColorMap& map, const Targets& targets, const ColorMap& source) {
    for_each_target(
        map, targets,
        [&](int16_t, uint8_t*, int index, int, int) { set_rgb(map, index, rgb_at(source, index)); },
        0);
}

// The targets are passed on with any duplicates, since dropping one would shift later positions
// against the list.
void paste_colors(ColorMap& map, const Targets& targets, const ColorList& colors) {
    for_each_target(
        map, targets,
        [&](int16_t, uint8_t*, int index, int position, int) {
            if (size_t(position) < colors.size()) set_rgb(map, index, colors[size_t(position)]);
        },
        0);
}

void blend_colors(ColorMap& map, const Targets& targets, const ColorList& colors, int percent) {
    for_each_target(
        map, targets,
        [&](int16_t, uint8_t* entry, int index, int position, int) {
            // Targets past the end of the list keep their colours.
            if (size_t(position) >= colors.size()) return;
            const RgbTriple c{entry[0], entry[1], entry[2]};
            set_rgb(map, index, blend_toward(c, colors[size_t(position)], percent));
        },
        0);
}

}  // namespace kx
