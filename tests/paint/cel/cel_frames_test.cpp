// A cel paste over frames, as time select renders it: the cel waits parked in its scratch file
// and lands on each frame at its share of the way from the start to the end of the move.
#include <gtest/gtest.h>

#include "base/file_services.h"
#include "base/program_state.h"
#include "files/parking.h"
#include "paint/cel/cel.h"
#include "paint/cel/cel_fields.h"
#include "paint/cel/cel_move.h"
#include "paint/ink.h"
#include "paint/paint_fields.h"
#include "time/ease.h"
#include "time/render_fixture.h"

namespace kx {
namespace {

TEST(CelFrames, APastedMoveLandsOnEachFrameAtItsShareOfTheWay) {
    std::vector<test::Picture> pictures = test::render_setup(4);
    settings.set(field::key_mode, 0);
    settings.set(field::auto_fit, 0);
    settings.set(field::ink, kInkOpaque);
    Cel* c = cel_create(3, 2, 40, 70);
    ASSERT_NE(c, nullptr);
    *c->cmap = *render_screen->cmap;
    for (int i = 0; i < 6; ++i) c->pixels[i] = uint8_t(240 + i);
    set_cel(c);

    const TimeOp op = moved_paste_op(10, 10, 40, 70);
    ASSERT_TRUE(park_cel());
    EXPECT_EQ(cel, nullptr) << "the cel waits in its scratch file";
    time_render(op, kToAll);
    ASSERT_TRUE(unpark_cel());
    ASSERT_NE(cel, nullptr);
    EXPECT_EQ(cel->x, 40);
    EXPECT_EQ(cel->y, 70);
    EXPECT_TRUE(file_exists(scratch_file(ScratchFile::cel))) << "kept for the next run";

    for (int frame = 0; frame < 4; ++frame) {
        const int s = ease_scale(int16_t(frame), 4);
        const int x = 10 + 30 * s / kWholeOp, y = 10 + 60 * s / kWholeOp;
        for (int i = 0; i < 6; ++i) {
            pictures[size_t(frame)].pixels[size_t((y + i / 3) * 320 + x + i % 3)] =
                uint8_t(240 + i);
        }
    }
    EXPECT_EQ(test::stored_pictures(), pictures);
    EXPECT_EQ(ease_scale(0, 4), 0) << "the first frame gets the start";
    EXPECT_EQ(ease_scale(3, 4), kWholeOp) << "and the last the end";
}

}  // namespace
}  // namespace kx
