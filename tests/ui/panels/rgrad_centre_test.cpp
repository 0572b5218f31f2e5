// The R Grad "Center" button of the INK TYPES panel: the centre and radius picked with the
// bands, and the picture and the last operation's undo left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "paint/paint_fixture.h"
#include "platform/headless/headless.h"
#include "ui/panels/tool_panels.h"

namespace kx {
namespace {

using RGradCentre = test::PaintTest;

// A click at the centre (100, 100), then a click 50 pixels away at (130, 140).
void queue_centre_and_radius() {
    headless::queue_move(100, 100);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
    headless::queue_move(130, 140);
    headless::queue_buttons(kMouseLeft);
    headless::queue_buttons(0);
}

TEST_F(RGradCentre, IsPickedAndTheRadiusDragged) {
    queue_centre_and_radius();
    auto before = test::display_pixels();
    rgrad_center();
    EXPECT_EQ(settings.get_signed(field::rgrad_x), 100);
    EXPECT_EQ(settings.get_signed(field::rgrad_y), 100);
    EXPECT_EQ(settings.get_signed(field::rgrad_radius), 50);
    EXPECT_EQ(test::display_pixels(), before) << "the crosshair and circle leave nothing behind";

    headless::queue_move(10, 10);
    headless::queue_buttons(kMouseRight);  // cancelled: nothing changes
    headless::queue_buttons(0);
    rgrad_center();
    EXPECT_EQ(settings.get_signed(field::rgrad_x), 100);
    EXPECT_EQ(settings.get_signed(field::rgrad_radius), 50);
}

// Setting the centre is no drawing operation: the undo of the last one survives it, and the
// bands leave the picture as it was although the undo screen holds an older one.
TEST_F(RGradCentre, KeepsTheLastOperationsUndo) {
    put_box(0, 0, 319, 199, 60);  // the picture before the last operation
    put_box(90, 90, 140, 120, 61);
    std::memset(undo_screen.pixels, 60, 64000);  // that operation's undo
    auto picture_before = test::display_pixels();
    std::vector<uint8_t> undo_before(undo_screen.pixels, undo_screen.pixels + 64000);
    queue_centre_and_radius();
    rgrad_center();
    EXPECT_EQ(settings.get_signed(field::rgrad_radius), 50);
    EXPECT_EQ(test::display_pixels(), picture_before)
        << "the crosshair and circle leave nothing behind";
    EXPECT_TRUE(std::equal(undo_before.begin(), undo_before.end(), undo_screen.pixels))
        << "the last operation can still be undone";
}

}  // namespace
}  // namespace kx
