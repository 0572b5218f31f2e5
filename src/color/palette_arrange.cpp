/*
 * Permutes colour values among the targets' entries while the target indices stay put. Except for
 * the cluster trade, each operation copies the targets' colours out of the map, builds a new order
 * from that copy and writes it back position by position. Working from a copy means no colour is
 * overwritten before it has been read. Gradients and spectrums share one greedy chain and differ
 * only in the point from which the next colour is sought.
 */
#include "color/palette_arrange.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/sort.h"
#include "color/palette_math.h"

namespace kx {
namespace {

std::vector<RgbTriple> colors_of(const ColorMap& map, const Targets& targets) {
    std::vector<RgbTriple> colors;
    for (int i = 0; i < targets.count; ++i) colors.push_back(rgb_at(map, targets.index[size_t(i)]));
    return colors;
}

void write_back(ColorMap& map, const Targets& targets, const std::vector<RgbTriple>& colors) {
    for (int i = 0; i < targets.count; ++i)
        set_rgb(map, targets.index[size_t(i)], colors[size_t(i)]);
}

int luma(const RgbTriple& c) {
    return c[0] + c[1] + c[2];
}

// The point a chain looks near for its next colour; it may lie outside 0..63.
using Point = std::array<int, 3>;

int distance_to(const Point& p, const RgbTriple& c) {
    int sum = 0;
    for (size_t k = 0; k < 3; ++k) sum += (p[k] - c[k]) * (p[k] - c[k]);
    return sum;
}

// Greedy: each round scans all unused colours for the one nearest to the sought point, so the work
// grows with the square of the count. The first target's colour stays first, and on equal
// distances the earlier position wins.
void chain(ColorMap& map, const Targets& targets, bool keep_direction) {
    std::vector<RgbTriple> colors = colors_of(map, targets);
    if (colors.empty()) return;
    std::vector<bool> used(colors.size());
    std::vector<RgbTriple> out{colors[0]};
    used[0] = true;
    RgbTriple previous = colors[0];
    while (out.size() < colors.size()) {
        const RgbTriple& last = out.back();
        Point near;
        // With a previous component of 40 and a last of 60 the point lies at 70, beyond the colour
        // range, hence the int type. In the first round previous equals last, so the plain nearest
        // colour is taken.
        for (size_t k = 0; k < 3; ++k)
            near[k] = keep_direction ? last[k] + (last[k] - previous[k]) / 2 : last[k];
        size_t best = 0;
        int best_distance = -1;
        for (size_t j = 0; j < colors.size(); ++j) {
            if (used[j]) continue;
            const int d = distance_to(near, colors[j]);
            if (best_distance < 0 || d < best_distance) {
                best_distance = d;
                best = j;
            }
        }
        used[best] = true;
        // Must come before push_back, which may move the vector's storage and leave the reference
        // last dangling.
        previous = last;
        out.push_back(colors[best]);
    }
    write_back(map, targets, out);
}

}  // namespace

void luma_sort(ColorMap& map, const Targets& targets) {
    std::vector<RgbTriple> colors = colors_of(map, targets);
    std::vector<RgbTriple*> order;
    // The pointers stay valid because colors does not grow after this loop.
    for (RgbTriple& c : colors) order.push_back(&c);
    sort_array(order.data(), int(order.size()),
               [](const RgbTriple* a, const RgbTriple* b) { return int16_t(luma(*a) - luma(*b)); });
    std::vector<RgbTriple> sorted;
    for (const RgbTriple* c : order) sorted.push_back(*c);
    write_back(map, targets, sorted);
}

void gradients(ColorMap& map, const Targets& targets) {
    chain(map, targets, false);
}
void spectrums(ColorMap& map, const Targets& targets) {
    chain(map, targets, true);
}

int cycle_shift(int position, int count) {
    return count == 1 ? 1 : position;
}

void cycle_targets(ColorMap& map, const Targets& targets, int k) {
    const int n = targets.count;
    // Deliberate: an empty set of targets has no positions to cycle through, so nothing moves.
    if (n == 0) return;
    const std::vector<RgbTriple> colors = colors_of(map, targets);
    std::vector<RgbTriple> moved(colors.size());
    // The double remainder keeps the position in 0 to n - 1 for negative k too: with n 5, i 0 and
    // k -1 it gives 4.
    for (int i = 0; i < n; ++i) moved[size_t(((i + k) % n + n) % n)] = colors[size_t(i)];
    write_back(map, targets, moved);
}

void trade_cluster_colors(ColorMap& map, const Cluster& a, const Cluster& b) {
    // Only positions both clusters have are exchanged; the longer one's remaining entries keep
    // their colours.
    const int n = std::min(a.count, b.count);
    for (int i = 0; i < n; ++i) {
        const int ea = a.entries[size_t(i)], eb = b.entries[size_t(i)];
        const RgbTriple ca = rgb_at(map, ea);
        set_rgb(map, ea, rgb_at(map, eb));
        set_rgb(map, eb, ca);
    }
}

}  // namespace kx
