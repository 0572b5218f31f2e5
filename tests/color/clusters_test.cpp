/*
 * Checks how clusters are kept in the settings record and how they become the list of map entries
 * that a colour operation works on. Reads and writes go through the global settings, which the
 * fixture refills before each test, so a test may damage a field or switch clusters freely. The
 * last test needs no fixture: it compares the default colour map with a Settings record of its
 * own.
 */
#include "color/clusters.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/settings_defaults.h"
#include "color/default_cmap.h"
#include "color_fixture.h"

namespace kx {
namespace {

class Clusters : public testing::Test {
  protected:
    void SetUp() override { fill_default_settings(settings); }
};

TEST_F(Clusters, DefaultsHoldTheTwoRampsAndBIsCurrent) {
    EXPECT_EQ(current_cluster(), kClusterB);
    EXPECT_EQ(test::entries_of(read_cluster(kClusterA)), test::range(1, 31));
    EXPECT_EQ(test::entries_of(read_cluster(kClusterB)), test::range(92, 121));
}

TEST_F(Clusters, ValuesFromAFileStayInRange) {
    // 7 names no cluster, and the reader falls back to B instead of indexing past the records.
    settings.set(field::current_cluster, 7);
    EXPECT_EQ(current_cluster(), kClusterB);
    // The count is the 16-bit field at the start of a record, so one record length past the first
    // lies the count of B. It is cut from 300 to 256, the size of the entry array.
    settings.set(Field16{field::clusters_offset + kClusterRecordBytes}, 300);
    EXPECT_EQ(read_cluster(kClusterB).count, 256);
    EXPECT_EQ(current_cluster_count(), 256);
    EXPECT_EQ(current_cluster_color(400), current_cluster_color(255));
}

TEST_F(Clusters, WrittenClusterReadsBack) {
    settings.set(field::current_cluster, 0);
    // A cluster is an ordered list and may repeat an entry, so both 9s must survive.
    write_current_cluster(test::cluster_of({9, 8, 9}));
    EXPECT_EQ(test::entries_of(read_cluster(kClusterA)), (std::vector<int>{9, 8, 9}));
    EXPECT_EQ(current_cluster_color(1), 8);
    EXPECT_EQ(read_cluster(kClusterB).count, 30);
}

TEST_F(Clusters, TargetsFollowTheScope) {
    write_current_cluster(test::cluster_of({5, 3}));
    Targets t = targets();
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t.index[0], 5);
    // With scope 1 the targets are all 256 entries in index order, whatever the cluster holds.
    settings.set(field::cluster_scope, 1);
    t = targets();
    ASSERT_EQ(t.count, 256);
    EXPECT_EQ(t.index[255], 255);
}

TEST_F(Clusters, DistinctTargetsKeepTheFirstOfEachIndex) {
    const Targets t = distinct_targets(test::targets_of({4, 2, 4, 7, 2}));
    EXPECT_EQ(std::vector<int>(t.index.begin(), t.index.begin() + t.count),
              (std::vector<int>{4, 2, 7}));
}

TEST_F(Clusters, ForEachTargetHandsEntryIndexPositionAndCount) {
    ColorMap map = test::spread_map();
    std::vector<std::vector<int>> calls;
    for_each_target(
        map, test::targets_of({6, 1}),
        [&](int16_t s, uint8_t* entry, int index, int position, int count) {
            // The entry pointer leads into the map itself, three bytes per entry: entry 6 starts
            // at byte 18, and writing through it changes the map.
            calls.push_back({s, index, position, count, int(entry - map.rgb.data())});
            entry[0] = 63;
        },
        77);
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{{77, 6, 0, 2, 18}, {77, 1, 1, 2, 3}}));
    EXPECT_EQ(map.rgb[18], 63);
}

TEST(DefaultCmap, GreysColoursAndTheMenuColours) {
    const ColorMap& map = default_cmap();
    for (int i = 0; i < 32; ++i) {
        // Adding 15, half of 31 rounded down, rounds to the nearest level: entry 1 is 78 / 31 = 2
        // and entry 31 is 1968 / 31 = 63.
        const uint8_t v = uint8_t((63 * i + 15) / 31);
        EXPECT_EQ(rgb_at(map, i), (RgbTriple{v, v, v})) << i;
    }
    EXPECT_EQ(rgb_at(map, 32), (RgbTriple{63, 51, 51}));
    EXPECT_EQ(rgb_at(map, 241), (RgbTriple{39, 27, 39}));
    EXPECT_EQ(rgb_at(map, 248), (RgbTriple{63, 22, 3}));
    EXPECT_EQ(rgb_at(map, 249), (RgbTriple{39, 7, 5}));
    // Entries 251 to 255 are the default menu colours of the Settings record.
    Settings defaults;
    fill_default_settings(defaults);
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(map.rgb[3 * 251 + i], defaults.bytes[field::menu_color_rgb_offset + i]) << i;
}

}  // namespace
}  // namespace kx
