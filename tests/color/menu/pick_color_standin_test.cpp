/*
 * Checks that picking a colour from the screen returns the pixel's value on a left press and -1 on
 * a right press or a key, since 0 is itself a colour. Input is queued before the call, which then
 * plays it through; with stripes on screen, x = 37 means colour 37.
 */
#include "color/menu/pick_color_standin.h"

#include <algorithm>
#include <string>
#include <vector>

#include "color/menu_colors.h"
#include "palette_menu_fixture.h"
#include "ui/text/menu_font.h"

namespace kx {
namespace {

class PickColor : public test::PaletteMenuTest {};

TEST_F(PickColor, ALeftPressTakesThePixelUnderThePointer) {
    queue_pick(37, 120);
    EXPECT_EQ(pick_color("start"), 37);
}

TEST_F(PickColor, ARightPressOrAKeyCancels) {
    queue_pick(37, 120, kMouseRight);
    EXPECT_EQ(pick_color("start"), -1);
    headless::queue_move(37, 120);
    headless::queue_key('a');
    EXPECT_EQ(pick_color("start"), -1);
}

TEST_F(PickColor, StatusShowsTheLabelAndColourAndGoesAwayAfter) {
    settings.set(field::show_coords, 1);
    set_rgb(map(), 37, {1, 22, 63});
    const std::vector<uint8_t> before = pixels();
    const std::string text = " START (1 22 63)      ";  // the status line shows upper case
    std::vector<uint8_t> expected = before;
    // Each character is 6 pixels wide, so the 22 characters give a bar of 132 pixels on row 0, and
    // the text is drawn over it.
    std::fill(expected.begin(), expected.begin() + 6 * int(text.size()), menu_color(2));
    draw_menu_font(expected.data(), 0, 0, text, menu_color(0), menu_color(2));
    install_macro_hooks({nullptr, nullptr, [](bool) { test::take_snapshot(); }, nullptr});
    headless::queue_move(37, 120);
    headless::queue_wait(1);
    queue_pick(37, 120);
    EXPECT_EQ(pick_color("start"), 37);
    bool seen = false;
    for (const test::Shot& shot : test::poll_snapshots())
        seen =
            seen || std::equal(expected.begin(), expected.begin() + 320 * 8, shot.pixels.begin());
    EXPECT_TRUE(seen);
    EXPECT_EQ(pixels(), before);
}

}  // namespace
}  // namespace kx
