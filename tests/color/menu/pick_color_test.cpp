/*
 * Checks colour picking with and without a label: the value returned, the ways to cancel, and the
 * status line that is visible only while the pick runs. The input is queued first and consumed
 * inside the call, so the status has to be caught by snapshots from a hook and compared with a
 * picture built by hand.
 */
#include "color/menu/pick_color.h"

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

// With a label the status names it; without one it gives the colour's number and its RGB.
void expect_status_shown(const std::string& text, int (*pick)()) {
    // A free function can't use the fixture's protected helpers, so the screen is read directly
    // and the pick is queued step by step. Captureless lambdas convert to the plain function
    // pointer it takes.
    settings.set(field::show_coords, 1);
    set_rgb(*render_screen->cmap, 37, {1, 22, 63});
    const std::vector<uint8_t> before(display_screen.pixels, display_screen.pixels + 64000);
    std::vector<uint8_t> expected = before;
    std::fill(expected.begin(), expected.begin() + 6 * int(text.size()), menu_color(2));
    draw_menu_font(expected.data(), 0, 0, text, menu_color(0), menu_color(2));
    install_macro_hooks({nullptr, nullptr, [](bool) { test::take_snapshot(); }, nullptr});
    headless::queue_move(37, 120);
    headless::queue_wait(1);
    headless::queue_move(37, 120);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    EXPECT_EQ(pick(), 37);
    bool seen = false;
    // One matching snapshot is enough, as others may be taken before the status appears or after
    // it goes. Only the top 8 rows are compared.
    for (const test::Shot& shot : test::poll_snapshots())
        seen =
            seen || std::equal(expected.begin(), expected.begin() + 320 * 8, shot.pixels.begin());
    EXPECT_TRUE(seen) << text;
    EXPECT_EQ(std::vector<uint8_t>(display_screen.pixels, display_screen.pixels + 64000), before);
}

TEST_F(PickColor, StatusShowsTheLabelAndColourAndGoesAwayAfter) {
    // The status line shows upper case.
    expect_status_shown(" START (1 22 63)      ", [] { return pick_color("start"); });
}

TEST_F(PickColor, WithoutALabelTheStatusGivesTheColourNumber) {
    expect_status_shown("COLOR 37 RGB 1 22 63", [] { return pick_color(); });
}

}  // namespace
}  // namespace kx
