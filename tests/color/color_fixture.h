// Small colour maps and clusters for the colour arithmetic tests: a map whose entries are all
// far apart unless a case sets them, and clusters written from lists.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "color/clusters.h"
#include "color/palette_math.h"

namespace kx::test {

// Entry i is (i mod 64, (i / 64) * 21, 63 - i mod 64): every entry differs from every other.
inline ColorMap spread_map() {
    ColorMap map;
    for (int i = 0; i < 256; ++i)
        set_rgb(map, i, {uint8_t(i % 64), uint8_t((i / 64) * 21), uint8_t(63 - i % 64)});
    return map;
}

// Message handlers for tests that do not look at the boxes: every question is answered yes and
// every choice menu is cancelled.
inline void ignore_box(const Lines&) {}
inline bool answer_yes(const Lines&) {
    return true;
}
inline int no_choice(const std::string&, const Lines&) {
    return 0;
}

inline Cluster cluster_of(std::initializer_list<int> entries) {
    Cluster c;
    for (int e : entries) c.entries[c.count++] = uint8_t(e);
    return c;
}

inline std::vector<int> entries_of(const Cluster& c) {
    return std::vector<int>(c.entries.begin(), c.entries.begin() + c.count);
}

inline Targets targets_of(std::initializer_list<int> entries) {
    return cluster_targets(cluster_of(entries));
}

inline std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

}  // namespace kx::test
