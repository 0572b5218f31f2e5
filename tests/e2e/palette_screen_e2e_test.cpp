// The palette screen as a user works it, run by kinetra-script: opened with "@", a colour changed
// with the RGB and then the HLS sliders, a cluster chosen on the grid and ramped from white to
// black. Every step checks the shot's pixels and palette against the grid's geometry and the
// colour arithmetic.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "base/numbers.h"
#include "color/hls.h"
#include "color/screen/palette_grid.h"
#include "script_run.h"

namespace kx {
namespace {

using test::at;
using test::kDismissNotice;
using test::kDrawn;
using test::menu_colors_of;
using test::read_shot;
using test::run_script;

constexpr int kPanelTop = 104;
constexpr int kGridTop = 143;

std::array<int, 3> rgb_of(const IndexedImage& shot, int colour) {
    const size_t i = size_t(colour * 3);
    return {shot.palette[i], shot.palette[i + 1], shot.palette[i + 2]};
}

std::string cell_point(int colour) {
    const CellRect c = grid_cell(colour);
    return std::to_string(c.x + 4) + " " + std::to_string(kGridTop + c.y + 1);
}

// Every cell's lower rows show its own colour (the mark of the current colour sits higher).
void expect_grid_cells(const IndexedImage& shot) {
    for (int colour = 0; colour < 256; ++colour) {
        const CellRect c = grid_cell(colour);
        for (int x = c.x; x < c.x + c.w; ++x) {
            ASSERT_EQ(at(shot, x, kGridTop + c.y + 5), colour) << "cell " << colour << " x " << x;
        }
    }
}

// The cell's frame, a pixel outside it, in the colour.
void expect_frame(const IndexedImage& shot, int colour, uint8_t frame) {
    const CellRect c = grid_cell(colour);
    const int top = kGridTop + c.y - 1, bottom = kGridTop + c.y + c.h;
    for (int x = c.x - 1; x <= c.x + c.w; ++x) {
        ASSERT_EQ(at(shot, x, top), frame) << "top of cell " << colour << " x " << x;
        ASSERT_EQ(at(shot, x, bottom), frame) << "bottom of cell " << colour << " x " << x;
    }
}

struct PaletteSession {
    std::string home = test::make_temp_dir();
    std::string dir = test::make_temp_dir();
    test::Outcome run;

    std::string shot(const std::string& name) const {
        return "wait 2\nshot " + dir + "/" + name + ".png\n";
    }
    IndexedImage image(const std::string& name) const {
        return read_shot(dir + "/" + name + ".png");
    }
};

TEST(PaletteScreenE2E, SlidersChangeAColourAndAClusterIsChosenAndRamped) {
    PaletteSession s;
    const std::string script =
        std::string(kDismissNotice) + "move 160 60\nkey @\n" + s.shot("open") +
        // Colour 5, then its red slider dragged to the right end.
        "click " + cell_point(5) + "\ndrag 90 134 137 134\n" + s.shot("rgb") +
        // HLS, then the saturation slider dragged to the left end.
        "click 39 134\ndrag 270 134 230 134\n" + s.shot("hls") +
        // Cluster A becomes 40 to 47, then is ramped white to black.
        "click 88 121\nkey c\nkey g\nclick " + cell_point(40) + "\nclick " + cell_point(47) +
        "\nmove 160 60\n" + s.shot("cluster") + "key v\nkey r\nclick " + cell_point(31) +
        "\nclick " + cell_point(0) + "\nmove 160 60\n" + s.shot("ramp") + "key q\n" +
        s.shot("left");
    s.run = run_script(s.home, script);
    ASSERT_EQ(s.run.code, 0) << s.run.err;

    const IndexedImage open = s.image("open");
    std::array<uint8_t, 5> mc = menu_colors_of(open);
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(at(open, x, kPanelTop), mc[1]) << "the panel's top edge, column " << x;
    }
    ASSERT_NO_FATAL_FAILURE(expect_grid_cells(open));
    // Cluster B, the current one, is framed in colour 3; the current colour in colour 4, with
    // its mark in the middle column, colour 3 above colour 0.
    ASSERT_NO_FATAL_FAILURE(expect_frame(open, 100, mc[3]));
    ASSERT_NO_FATAL_FAILURE(expect_frame(open, kDrawn, mc[4]));
    const CellRect current = grid_cell(kDrawn);
    EXPECT_EQ(at(open, current.x + 4, kGridTop + current.y + 2), mc[3]);
    EXPECT_EQ(at(open, current.x + 4, kGridTop + current.y + 3), mc[0]);

    const IndexedImage rgb = s.image("rgb");
    const std::array<int, 3> grey5 = rgb_of(open, 5);
    EXPECT_EQ(rgb_of(rgb, 5), (std::array<int, 3>{63, grey5[1], grey5[2]}));
    for (int c = 0; c < 256; ++c) {
        if (c != 5) {
            ASSERT_EQ(rgb_of(rgb, c), rgb_of(open, c)) << "colour " << c;
        }
    }
    ASSERT_NO_FATAL_FAILURE(expect_frame(rgb, 5, mc[4]));

    const IndexedImage hls = s.image("hls");
    const Hls before = rgb_to_hls(63, grey5[1], grey5[2]);
    const int grey = std::min(255, before.l + 2) >> 2;
    EXPECT_EQ(rgb_of(hls, 5), (std::array<int, 3>{grey, grey, grey}));

    const IndexedImage cluster = s.image("cluster");
    for (int c = 40; c <= 47; ++c) ASSERT_NO_FATAL_FAILURE(expect_frame(cluster, c, mc[3]));
    // Strip A (98, 117) holds the eight colours side by side across its 82 inner columns.
    for (int k = 0; k < 8; ++k) {
        const int left = 98 + 1 + 82 * k / 8 + (k > 0 ? 1 : 0);
        EXPECT_EQ(at(cluster, left, 119), 40 + k) << "strip swatch " << k;
    }

    const IndexedImage ramp = s.image("ramp");
    for (int i = 0; i < 8; ++i) {
        const int v = interpolate(63, 0, int16_t(i), 8);
        EXPECT_EQ(rgb_of(ramp, 40 + i), (std::array<int, 3>{v, v, v})) << "ramp step " << i;
    }
    EXPECT_EQ(rgb_of(ramp, 48), rgb_of(open, 48)) << "the colour after the cluster";

    // Back at the control panel, its strip shows the current cluster A.
    const IndexedImage left = s.image("left");
    for (int x = 0; x < 320; ++x) ASSERT_EQ(at(left, x, 165), mc[1]) << "column " << x;
    EXPECT_EQ(at(left, 125, 180), 40);
    EXPECT_EQ(at(left, 207, 180), 47);
}

}  // namespace
}  // namespace kx
