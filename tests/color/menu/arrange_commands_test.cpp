/*
 * Checks the commands that move colours between the entries of a cluster. The fixture puts three
 * greys out of order in entries 1 to 3, and the fit setting decides whether the pixels are
 * renumbered to keep the look or stay as they are.
 */
#include <vector>

#include "color/color_fields.h"
#include "color/menu/palette_commands.h"
#include "palette_menu_fixture.h"

namespace kx {
namespace {

class ArrangeCommands : public test::PaletteMenuTest {
  protected:
    void SetUp() override {
        PaletteMenuTest::SetUp();
        set_cluster({1, 2, 3});
        set_rgb(map(), 1, {1, 1, 1});
        set_rgb(map(), 2, {30, 30, 30});
        set_rgb(map(), 3, {9, 9, 9});
    }
};

TEST_F(ArrangeCommands, WithFitOnThePictureKeepsItsLook) {
    settings.set(field::fit_colors, 1);
    const std::vector<RgbTriple> before = looks();
    palette_luma_sort();
    EXPECT_EQ(rgb_at(map(), 1), (RgbTriple{30, 30, 30}));
    EXPECT_EQ(looks(), before);
    // The sort puts the brightest first, 30, 9, 1, so the colour of entry 1 ends up in entry 3 and
    // its pixel follows.
    EXPECT_EQ(pixel(1, 0), 3);
}

TEST_F(ArrangeCommands, WithFitOffThePixelsStay) {
    settings.set(field::fit_colors, 0);
    const std::vector<uint8_t> before = pixels();
    // Each colour moves on one entry and the last wraps round to the first.
    palette_cycle();
    EXPECT_EQ(rgb_at(map(), 1), (RgbTriple{9, 9, 9}));
    EXPECT_EQ(rgb_at(map(), 2), (RgbTriple{1, 1, 1}));
    EXPECT_EQ(pixels(), before);
}

TEST_F(ArrangeCommands, TradeExchangesTheTwoClustersColours) {
    settings.set(field::fit_colors, 0);
    settings.set(field::current_cluster, 0);
    set_cluster({1});
    settings.set(field::current_cluster, 1);
    set_cluster({3, 2});
    // Only pairs are exchanged: entry 2 has no partner in the shorter cluster and keeps its
    // colour.
    palette_trade_clusters();
    EXPECT_EQ(rgb_at(map(), 1), (RgbTriple{9, 9, 9}));
    EXPECT_EQ(rgb_at(map(), 3), (RgbTriple{1, 1, 1}));
    EXPECT_EQ(rgb_at(map(), 2), (RgbTriple{30, 30, 30}));
}

}  // namespace
}  // namespace kx
