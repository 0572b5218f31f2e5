/*
 * Reduces the colours a picture uses, overall or within one cluster. usage_list collects the
 * distinct colours of the pixels, select_colors picks a subset kept apart by a distance threshold,
 * and squeeze_picture packs that subset into the lowest of the palette entries open to it, then
 * hands the new and old maps to fit_picture. Picks travel as positions in the list passed in, so
 * they are read against that same list.
 */
#include "color/select_colors.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "base/sort.h"
#include "color/color_fit.h"

namespace kx {
namespace {

// The colours taken so far and where they came from in the list.
struct Taken {
    std::vector<int> positions;
    std::vector<RgbTriple> colors;
};

int distance_to_nearest(const RgbTriple& c, const Taken& taken) {
    int best = 32000;
    for (const RgbTriple& t : taken.colors) best = std::min(best, color_distance(c, t));
    return best;
}

// Walks the list from its start and takes each colour that lies more than t from every colour
// taken so far, until k more are taken or the list ends.
void take(const std::vector<RgbTriple>& list, Taken& taken, int k, int t) {
    int added = 0;
    for (size_t j = 0; j < list.size() && added < k; ++j) {
        // With nothing taken yet the first colour goes in whatever t is, so the head of the list
        // has priority. Even at t = 0 an exact repeat is refused, which keeps a later pass from
        // taking an entry twice.
        if (!taken.colors.empty() && distance_to_nearest(list[j], taken) <= t) continue;
        taken.positions.push_back(int(j));
        taken.colors.push_back(list[j]);
        ++added;
    }
}

}  // namespace

std::vector<int> select_colors(const std::vector<RgbTriple>& colors, int m) {
    const int n = int(colors.size());
    if (n <= m) {
        std::vector<int> all(static_cast<size_t>(n));
        std::iota(all.begin(), all.end(), 0);
        return all;
    }
    int hi = m >= 128 ? 100 : 3969;
    int lo = 0;
    int t = 50;
    // A trial that yields m colours raises lo, one that falls short lowers hi. With m below 128,
    // success at the first threshold of 50 leads to (3969 + 50) / 2 = 2009, failure to 25.
    while (hi - lo > 1) {
        Taken trial;
        take(colors, trial, m, t);
        if (int(trial.colors.size()) == m)
            lo = t;
        else
            hi = t;
        t = (hi + lo) / 2;
    }
    Taken taken;
    take(colors, taken, m, hi);
    // Looser thresholds fill what the chosen one left short, keeping what is taken.
    for (int loose = hi; int(taken.colors.size()) < m; loose /= 2) {
        take(colors, taken, m - int(taken.colors.size()), loose);
        // A list with too few distinct colours would otherwise loop forever, since 0 / 2 stays 0;
        // the result then has fewer than m positions.
        if (loose == 0) break;
    }
    return taken.positions;
}

std::vector<UsedColor> usage_list(const Screen& picture, const Cluster* cluster) {
    std::array<uint32_t, 256> counts{};
    const uint32_t total = uint32_t(int32_t(picture.row_bytes) * picture.height);
    for (uint32_t i = 0; i < total; ++i) ++counts[picture.pixels[i]];
    if (cluster) {
        std::array<bool, 256> in{};
        for (int i = 0; i < cluster->count; ++i) in[cluster->entries[size_t(i)]] = true;
        for (int i = 0; i < 256; ++i) {
            if (!in[size_t(i)]) counts[size_t(i)] = 0;
        }
    }
    std::array<UsedColor, 256> colors;
    std::array<UsedColor*, 256> order;
    for (int i = 0; i < 256; ++i) {
        colors[size_t(i)] = {uint8_t(i), rgb_at(*picture.cmap, i), counts[size_t(i)]};
        order[size_t(i)] = &colors[size_t(i)];
    }
    sort_array(order.data(), 256, [](const UsedColor* a, const UsedColor* b) {
        return int16_t(a->pixels > b->pixels ? 1 : a->pixels < b->pixels ? -1 : 0);
    });
    std::vector<UsedColor> list;
    for (const UsedColor* c : order) {
        if (c->pixels == 0) break;
        // Of entries with equal RGB only the first met is listed, with its own pixel count; the
        // repeats' counts are not added.
        const bool repeated = std::any_of(list.begin(), list.end(),
                                          [c](const UsedColor& u) { return u.rgb == c->rgb; });
        if (!repeated) list.push_back(*c);
    }
    return list;
}

void squeeze_picture(Screen* picture, int colors, const Cluster* cluster, int key) {
    const ColorMap old_map = *picture->cmap;
    const std::vector<UsedColor> list = usage_list(*picture, cluster);
    std::vector<RgbTriple> rgbs;
    for (const UsedColor& u : list) rgbs.push_back(u.rgb);
    std::vector<int> chosen = select_colors(rgbs, std::min(colors, int(list.size())));
    std::sort(chosen.begin(), chosen.end(),
              [&list](int a, int b) { return list[size_t(a)].index < list[size_t(b)].index; });
    // The entries the packed colours go to, lowest first.
    const Targets slots = cluster ? distinct_targets(cluster_targets(*cluster)) : all_colors();
    std::vector<uint8_t> entries(slots.index.begin(), slots.index.begin() + slots.count);
    std::sort(entries.begin(), entries.end());
    ColorMap new_map = old_map;
    // With 4 colours chosen for 10 entries, the lowest 4 receive them and the other 6 turn black.
    // Entries outside the cluster keep their old colour.
    for (size_t i = 0; i < entries.size(); ++i) {
        const RgbTriple c = i < chosen.size() ? list[size_t(chosen[i])].rgb : RgbTriple{0, 0, 0};
        set_rgb(new_map, entries[i], c);
    }
    *picture->cmap = new_map;
    fit_picture(picture, new_map, old_map, key);
}

}  // namespace kx
