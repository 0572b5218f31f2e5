/*
 * Checks how a palette is cut down: choosing well-spread colours from a list, counting what a
 * picture uses, and squeezing a picture into fewer entries. The list tests call the chooser
 * directly, while the Squeeze fixture builds a picture with three known usage counts and keeps a
 * copy of its map and pixels. Where squeezing may renumber the pixels, its tests compare the
 * colour a pixel shows and not its index.
 */
#include "color/select_colors.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "color/color_fit.h"
#include "color_fixture.h"
#include "support/test_env.h"

namespace kx {
namespace {

TEST(SelectColors, AShortListIsTakenWhole) {
    const std::vector<RgbTriple> list{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(select_colors(list, 2), (std::vector<int>{0, 1}));
    EXPECT_EQ(select_colors(list, 256), (std::vector<int>{0, 1}));
}

// The threshold search ends at 3969, which nothing exceeds; halving it to 1984 then lets the
// far red in after the first black.
TEST(SelectColors, LooserThresholdsFillWhatTheSearchedOneLeftShort) {
    // Measured from the first black, the squared differences are 1, 3969 and 4. The red only
    // equals the last searched threshold but passes 1984, and the near blacks stay below both.
    const std::vector<RgbTriple> list{{0, 0, 0}, {1, 0, 0}, {63, 0, 0}, {2, 0, 0}};
    EXPECT_EQ(select_colors(list, 2), (std::vector<int>{0, 2}));
}

TEST(SelectColors, ManyColoursGiveExactlyMDistinctOnesStartingWithTheFirst) {
    std::vector<RgbTriple> list;
    for (int r = 0; r < 64; r += 3)
        for (int g = 0; g < 64; g += 7)
            for (int b = 0; b < 64; b += 9) list.push_back({uint8_t(r), uint8_t(g), uint8_t(b)});
    // 22 reds, 10 greens and 8 blues make 1760 different colours, so even m = 256 must leave some
    // out.
    ASSERT_GT(list.size(), 256u);
    for (int m : {2, 16, 127, 128, 256}) {
        const std::vector<int> chosen = select_colors(list, m);
        EXPECT_EQ(int(chosen.size()), m);
        EXPECT_EQ(chosen.front(), 0) << m;
        EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), chosen.size()) << m;
    }
}

class Squeeze : public testing::Test {
  protected:
    void SetUp() override {
        test::ensure_arena();
        picture = screen_create_full();
        ASSERT_NE(picture, nullptr);
        *picture->cmap = test::spread_map();
        // Colour 10 is the most used, then 20, then 30.
        std::memset(picture->pixels, 10, 64000);
        // The fills overlap from the front, so 44000 pixels keep colour 10, 15000 keep 20 and the
        // first 5000 end as 30.
        std::memset(picture->pixels, 20, 20000);
        std::memset(picture->pixels, 30, 5000);
        before = *picture->cmap;
        std::memcpy(pixels_before.data(), picture->pixels, 64000);
    }
    void TearDown() override { screen_free(picture); }

    RgbTriple look(int i) const { return rgb_at(*picture->cmap, picture->pixels[i]); }
    RgbTriple look_before(int i) const { return rgb_at(before, pixels_before[size_t(i)]); }

    Screen* picture = nullptr;
    ColorMap before;
    std::array<uint8_t, 64000> pixels_before{};
};

TEST_F(Squeeze, UsageListIsMostUsedFirstEachRgbOnce) {
    set_rgb(*picture->cmap, 40, rgb_at(*picture->cmap, 20));
    // Entry 40 now has the same RGB as 20 and pixel 0 uses it, so listing it by its own index
    // would make a fourth item.
    picture->pixels[0] = 40;
    const std::vector<UsedColor> list = usage_list(*picture, nullptr);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].index, 10);
    EXPECT_EQ(list[1].index, 20);
    EXPECT_EQ(list[2].index, 30);
    EXPECT_EQ(list[0].pixels, 44000u);
}

TEST_F(Squeeze, UsageListWithinAClusterCountsOnlyItsColours) {
    // 99 is in the cluster but on no pixel, and 10 is on most pixels but outside the cluster, so
    // neither is listed.
    const Cluster c = test::cluster_of({30, 20, 99});
    const std::vector<UsedColor> list = usage_list(*picture, &c);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].index, 20);
    EXPECT_EQ(list[1].index, 30);
}

TEST_F(Squeeze, ToMoreColoursThanUsedChangesOnlyTheirOrder) {
    squeeze_picture(picture, 5, nullptr, kNoKeyColor);
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(look(i), look_before(i)) << i;
    // Packed from entry 0 in the order of their old indices, the rest black.
    EXPECT_EQ(rgb_at(*picture->cmap, 0), rgb_at(before, 10));
    EXPECT_EQ(rgb_at(*picture->cmap, 1), rgb_at(before, 20));
    EXPECT_EQ(rgb_at(*picture->cmap, 2), rgb_at(before, 30));
    for (int i = 3; i < 256; ++i) EXPECT_EQ(rgb_at(*picture->cmap, i), (RgbTriple{0, 0, 0})) << i;
}

TEST_F(Squeeze, ToFewerColoursKeepsTheMostUsedExactly) {
    squeeze_picture(picture, 2, nullptr, kNoKeyColor);
    std::set<int> values(picture->pixels, picture->pixels + 64000);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_EQ(look(63999), rgb_at(before, 10));
}

TEST_F(Squeeze, WithinAClusterOnlyItsEntriesChange) {
    const Cluster c = test::cluster_of({40, 30, 20});
    squeeze_picture(picture, 5, &c, kNoKeyColor);
    for (int i = 0; i < 64000; ++i) ASSERT_EQ(look(i), look_before(i)) << i;
    // The used entries 20 and 30 stay where they are and the unused 40 turns black, although the
    // cluster was given with 40 first.
    EXPECT_EQ(rgb_at(*picture->cmap, 20), rgb_at(before, 20));
    EXPECT_EQ(rgb_at(*picture->cmap, 30), rgb_at(before, 30));
    EXPECT_EQ(rgb_at(*picture->cmap, 40), (RgbTriple{0, 0, 0}));
    for (int i = 0; i < 256; ++i) {
        if (i != 40) {
            EXPECT_EQ(rgb_at(*picture->cmap, i), rgb_at(before, i)) << i;
        }
    }
}

}  // namespace
}  // namespace kx
