#include "color/screen/palette_grid.h"

#include <gtest/gtest.h>

#include <array>

namespace kx {
namespace {

TEST(PaletteGrid, CellsFollowTheUnevenColumnsAndRows) {
    struct Case {
        int colour, x, y, w;
    };
    constexpr auto cases = std::to_array<Case>({
        {0, 1, 0, 9},
        {1, 11, 0, 9},
        {15, 151, 0, 8},  // the two narrow columns
        {16, 161, 0, 8},
        {17, 170, 0, 9},  // only 9 from the column before
        {31, 310, 0, 9},
        {3 * 32, 1, 21, 9},  // the fourth row is the last of the upper block
        {4 * 32, 1, 29, 9},  // the lower block starts a pixel further down
        {255, 310, 50, 9},
    });
    for (const Case& c : cases) {
        const CellRect r = grid_cell(c.colour);
        EXPECT_EQ(r.x, c.x) << c.colour;
        EXPECT_EQ(r.y, c.y) << c.colour;
        EXPECT_EQ(r.w, c.w) << c.colour;
        EXPECT_EQ(r.h, 6) << c.colour;
    }
}

TEST(PaletteGrid, EveryPointOfTheGridNamesTheCellItBelongsTo) {
    struct Case {
        int x, y, colour;
    };
    constexpr auto cases = std::to_array<Case>({
        {0, 0, 0},     // the frame pixel left of the first cell
        {9, 5, 0},     // the cell's last column and row
        {10, 0, 1},    // the gap before column 1 is column 1's frame
        {159, 0, 15},  // column 15 is 8 wide and has a two-pixel gap after it
        {160, 0, 16},
        {168, 0, 16},
        {169, 0, 17},  // the narrow step
        {319, 0, 31},
        {0, 6, 32},   // the gap row above row 1
        {0, 27, 96},  // the two-pixel gap above the lower block stays with row 3
        {0, 28, 128},
        {319, 56, 255},  // the last row's bottom frame
        {175, 30, 4 * 32 + 17},
    });
    for (const Case& c : cases) {
        EXPECT_EQ(grid_colour_at(c.x, c.y), c.colour) << c.x << "," << c.y;
    }
}

TEST(PaletteGrid, CellsHitThemselvesAndPointsOffTheGridHitNothing) {
    for (int colour = 0; colour < 256; ++colour) {
        const CellRect r = grid_cell(colour);
        EXPECT_EQ(grid_colour_at(r.x, r.y), colour);
        EXPECT_EQ(grid_colour_at(r.x + r.w - 1, r.y + r.h - 1), colour);
    }
    constexpr auto outside =
        std::to_array<std::array<int, 2>>({{-1, 0}, {320, 0}, {0, -1}, {0, 57}});
    for (const auto& p : outside) EXPECT_EQ(grid_colour_at(p[0], p[1]), -1) << p[0] << "," << p[1];
}

}  // namespace
}  // namespace kx
