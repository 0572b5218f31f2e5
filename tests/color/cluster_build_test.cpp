// Building clusters: each case builds one cluster and lists the entries it must hold.
#include "color/cluster_build.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "color_fixture.h"

namespace kx {
namespace {

using test::cluster_of;
using test::entries_of;
using test::range;

// Entries 10, 40 and 200 share one colour; entry 41 lies 10 away from it in red; every other
// entry is white, far from them.
ColorMap near_map() {
    ColorMap map;
    for (int i = 0; i < 256; ++i) set_rgb(map, i, {63, 63, 63});
    for (int i : {10, 40, 200}) set_rgb(map, i, {30, 30, 30});
    set_rgb(map, 41, {40, 30, 30});
    return map;
}

std::array<uint8_t, 256> used_only(std::vector<int> colours) {
    std::array<uint8_t, 256> used{};
    for (int c : colours) used[size_t(c)] = 1;
    return used;
}

struct BuildCase {
    std::string name;
    std::function<Cluster()> build;
    std::vector<int> expected;
};

TEST(ClusterBuild, EachOperationGivesItsEntries) {
    const std::array<uint8_t, 256> used = used_only(range(0, 9));
    const std::array<uint8_t, 4> samples{7, 7, 200, 3};
    Cluster pong_source;
    for (int i = 0; i < 200; ++i) pong_source.entries[pong_source.count++] = uint8_t(i);
    std::vector<int> pong = range(0, 199);
    for (int i = 198; pong.size() < 256; --i) pong.push_back(i);

    const std::vector<BuildCase> cases{
        {"get cluster upward", [] { return range_cluster(3, 6); }, {3, 4, 5, 6}},
        {"get cluster downward", [] { return range_cluster(6, 3); }, {6, 5, 4, 3}},
        {"get cluster of one colour", [] { return range_cluster(5, 5); }, {5}},
        {"get cluster over the whole map", [] { return range_cluster(255, 0); },
         [] {
             std::vector<int> v = range(0, 255);
             return std::vector<int>(v.rbegin(), v.rend());
         }()},
        {"unused colours in index order",
         [&] { return unused_cluster(used.data(), 3); },
         {10, 11, 12}},
        {"all the unused colours", [&] { return unused_cluster(used.data(), 246); },
         range(10, 255)},
        {"line cluster keeps the samples in order",
         [&] { return samples_cluster(samples.data(), 4); },
         {7, 7, 200, 3}},
        {"near colours at threshold 0 are exactly the equal ones",
         [] {
             return near_cluster(near_map(), {30, 30, 30}, 0);
         },
         {10, 40, 200}},
        {"near colours at threshold 10 reach 10 away",
         [] {
             return near_cluster(near_map(), {30, 30, 30}, 10);
         },
         {10, 40, 41, 200}},
        {"near colours at threshold 9 stop short of 10 away",
         [] {
             return near_cluster(near_map(), {30, 30, 30}, 9);
         },
         {10, 40, 200}},
        {"invert of an empty cluster is every colour", [] { return invert_cluster({}); },
         range(0, 255)},
        {"invert in index order",
         [] {
             return invert_cluster(cluster_of({255, 3, 0, 3}));
         },
         [] {
             std::vector<int> v{1, 2};
             for (int i = 4; i < 255; ++i) v.push_back(i);
             return v;
         }()},
        {"ping-pong of 1 2 3",
         [] {
             return ping_pong_cluster(cluster_of({1, 2, 3}));
         },
         {1, 2, 3, 2, 1}},
        {"ping-pong of one entry", [] { return ping_pong_cluster(cluster_of({7})); }, {7}},
        {"ping-pong stops at 256 entries", [&] { return ping_pong_cluster(pong_source); }, pong},
        {"reverse",
         [] {
             return reverse_cluster(cluster_of({1, 2, 3, 9}));
         },
         {9, 3, 2, 1}},
    };
    for (const BuildCase& c : cases) EXPECT_EQ(entries_of(c.build()), c.expected) << c.name;
}

TEST(ClusterBuild, CountsTheUnusedColours) {
    EXPECT_EQ(count_unused(used_only(range(0, 9)).data()), 246);
    EXPECT_EQ(count_unused(used_only(range(0, 255)).data()), 0);
}

// Entry 0 is black and every other entry white.
ColorMap black_and_white() {
    ColorMap map;
    for (int i = 1; i < 256; ++i) set_rgb(map, i, {63, 63, 63});
    return map;
}

// Entry i is the grey (i, i, i) for i up to 63.
ColorMap greys() {
    ColorMap map;
    for (int i = 0; i < 256; ++i)
        set_rgb(map, i, {uint8_t(i & 63), uint8_t(i & 63), uint8_t(i & 63)});
    return map;
}

TEST(ClusterBuild, RampErrorAndLength) {
    const RgbTriple black{0, 0, 0}, white{63, 63, 63};
    // Two steps fit exactly: only the steepness share, 16 * 189 / 4, over 2 steps.
    EXPECT_EQ(ramp_error(black_and_white(), black, white, 2), 378);
    // The middle step's ideal grey 32 lands on white: 3 * 16 * 31 off, plus 16 * 189 / 6.
    EXPECT_EQ(ramp_error(black_and_white(), black, white, 3), 664);
    EXPECT_EQ(ramp_length(black_and_white(), black, white), 2);
    // Where every step fits exactly only the steepness share counts, (3024 / 2n) / n: it first
    // comes down to 1 at n = 28, and the longer ramps only tie with it.
    EXPECT_EQ(ramp_error(greys(), black, white, 27), 2);
    EXPECT_EQ(ramp_error(greys(), black, white, 28), 1);
    EXPECT_EQ(ramp_error(greys(), black, white, 32), 1);
    EXPECT_EQ(ramp_length(greys(), black, white), 28);
    // A ramp of one colour costs nothing at any length: the first, 2, wins the tie.
    EXPECT_EQ(ramp_length(greys(), white, white), 2);
}

TEST(ClusterBuild, FindRampTakesTheNearestColourOfEachStep) {
    EXPECT_EQ(entries_of(ramp_cluster(greys(), {0, 0, 0}, {63, 63, 63}, 8)),
              (std::vector<int>{0, 9, 18, 27, 36, 45, 54, 63}));
    EXPECT_EQ(entries_of(ramp_cluster(black_and_white(), {0, 0, 0}, {63, 63, 63}, 3)),
              (std::vector<int>{0, 1, 1}));
}

}  // namespace
}  // namespace kx
