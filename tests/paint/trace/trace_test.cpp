/*
 * Runs the trace menu's commands on the five figure frames and compares the screen, the cel and
 * the stored flic with pictures built by hand. A test stands on a frame with start_figures, draws
 * if it needs an edit, runs the command, then checks the current frame and the dirty flag. The
 * vector expected holds what the flic should store, so a test updates it to match the command
 * before calling expect_stored. The failure tests fill the scratch disk first and require the
 * picture, the cel and the position to stay put.
 */
#include <functional>

#include "files/parking.h"
#include "files/side_formats.h"
#include "time/time_fields.h"
#include "trace_fixture.h"

namespace kx::test {
namespace {

// ---- BLUE FRAME, UNBLUE FRAME, ERASE GUIDES -------------------------------------------------

struct GuideCase {
    const char* name;
    void (*command)();
    // What each of figure colour 50, guide 1, guide 2 and the key colour becomes.
    uint8_t figure, guide1, guide2, key;
};

// Puts a patch of each guide colour beside the figure and samples one pixel of each colour after
// the command. Blue frame turns all but the key into guide 1, so even guide 2's 192 becomes 138;
// unblue frame clears guide 1 alone; erase guides clears both.
TEST_F(TraceTest, GuideCommandsRecolourTheCurrentFrame) {
    const GuideCase cases[] = {
        {"blue frame", blue_frame, kGuide1, kGuide1, kGuide1, kKey},
        {"unblue frame", unblue_frame, 50, kKey, kGuide2, kKey},
        {"erase guides", erase_guides, 50, kKey, kKey, kKey},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(start_figures(0));
        set_time_flag(field::time_select, false);
        Picture p = expected[0];  // colour 50 at (0, 20)
        // The patches stand clear of the figure, which covers x 0 to 9, so (101, 101) and (201,
        // 101) are the middles of pure guide patches.
        put_box(p, 100, 100, 3, 3, kGuide1);
        put_box(p, 200, 100, 3, 3, kGuide2);
        show_picture(p, render_screen);
        c.command();
        const Picture after = shown();
        EXPECT_EQ(at(after, 5, 25), c.figure);
        EXPECT_EQ(at(after, 101, 101), c.guide1);
        EXPECT_EQ(at(after, 201, 101), c.guide2);
        EXPECT_EQ(at(after, 300, 10), c.key);
        EXPECT_TRUE(frame_dirty());
        // Each round sets up its own temporary flic through start_figures, so this one is closed
        // first.
        temp_close();
    }
}

TEST_F(TraceTest, BlueFrameOnlyKeyColourChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(start_figures(0));
    // Wipes the figure and the mark as well, which leaves no pixel for the command to turn into a
    // guide.
    clear_screen(render_screen, kKey);
    const Picture before = shown();
    blue_frame();
    EXPECT_TRUE(shown() == before);
}

// ---- INSERT TWEEN ---------------------------------------------------------------------------

TEST_F(TraceTest, InsertTweenShowsBothNeighboursInTheGuideColours) {
    ASSERT_NO_FATAL_FAILURE(start_figures(1));
    ASSERT_TRUE(insert_tween());
    EXPECT_EQ(temp_frames(), 6);
    EXPECT_EQ(temp_current_frame(), 2);
    EXPECT_TRUE(frame_dirty());
    // Made only for its colour map: the tween takes the map of the frame it was inserted after,
    // while its pixels start from the key colour.
    Picture tween = figure_frame(1);
    tween.pixels.assign(64000, kKey);
    put_box(tween, 20, 20, 10, 10, kGuide1);  // frame 1's box
    put_box(tween, 40, 20, 10, 10, kGuide2);  // frame 2's box
    put_box(tween, 0, 190, 4, 4, kGuide2);    // on both: the later frame's guide wins
    // The tween is still dirty, so it is flushed before the stored frames are compared.
    ASSERT_TRUE(temp_flush());
    // The old frame 2 and those after it move up by one.
    expected.insert(expected.begin() + 2, tween);
    expect_stored();
}

TEST_F(TraceTest, InsertTweenAfterTheLastFrameGuidesTowardFrame0) {
    // Frame 4 has no later neighbour, so guide 2 has to come from frame 0.
    ASSERT_NO_FATAL_FAILURE(start_figures(4));
    ASSERT_TRUE(insert_tween());
    EXPECT_EQ(temp_current_frame(), 5);
    const Picture p = shown();
    EXPECT_EQ(at(p, 85, 25), kGuide1);  // frame 4's box at x 80
    EXPECT_EQ(at(p, 5, 25), kGuide2);   // frame 0's box at x 0
}

TEST_F(TraceTest, EraseGuidesAfterInsertTweenLeavesWhatWasDrawn) {
    ASSERT_NO_FATAL_FAILURE(start_figures(1));
    ASSERT_TRUE(insert_tween());
    draw(150, 150, 6, 6, 77);
    erase_guides();
    // Takes the colour map from the screen, as only the pixels matter here. The mark at the bottom
    // left was a guide on the tween too, so it goes with the figures and the box of 77 is all that
    // stays.
    Picture drawn;
    drawn.map = shown().map;
    drawn.pixels.assign(64000, kKey);
    put_box(drawn, 150, 150, 6, 6, 77);
    EXPECT_TRUE(shown() == drawn);
}

TEST_F(TraceTest, InsertTweenOnAFullDiskLeavesFrameAndFlicAsTheyWere) {
    for (bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "with an edit" : "without an edit");
        ASSERT_NO_FATAL_FAILURE(start_figures(1));
        if (edited) draw(150, 150, 6, 6, 77);
        const Picture before = shown();
        ASSERT_NO_FATAL_FAILURE(fill_scratch_disk());
        EXPECT_FALSE(insert_tween());
        ASSERT_NO_FATAL_FAILURE(free_scratch_disk());
        EXPECT_EQ(temp_frames(), 5);
        EXPECT_EQ(temp_current_frame(), 1);
        EXPECT_EQ(frame_dirty(), edited);  // an edit that could not be written stays unsaved
        EXPECT_TRUE(shown() == before);
        // Drops the edit, which expected does not contain, before the stored frames are compared.
        set_frame_dirty(false);
        expect_stored();
        temp_close();
    }
}

// ---- NEXT BLUE and REPEAT CHANGES -----------------------------------------------------------

TEST_F(TraceTest, NextBlueShowsWhatWasDrawnAsGuidesOnTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(start_figures(1));
    draw(100, 100, 5, 5, 77);
    const Picture drawn = shown();
    ASSERT_TRUE(next_blue());
    EXPECT_EQ(temp_current_frame(), 2);
    EXPECT_TRUE(frame_dirty());
    // The guides lie over frame 2's own figure and colour map; only the pixels drawn on frame 1
    // are carried, not its figure.
    Picture guided = expected[2];
    put_box(guided, 100, 100, 5, 5, kGuide1);
    EXPECT_TRUE(shown() == guided);
    // Leaving frame 1 writes the drawing back, so the stored flic must hold it from here on.
    expected[1] = drawn;
    // The guides are not stored until the frame is written back.
    set_frame_dirty(false);
    expect_stored();
}

TEST_F(TraceTest, NextBlueTwiceWithoutDrawingShowsNoGuidesAndStoresNone) {
    ASSERT_NO_FATAL_FAILURE(start_figures(1));
    draw(100, 100, 5, 5, 77);
    const Picture drawn = shown();
    ASSERT_TRUE(next_blue());
    // Nothing was drawn on frame 2, and the guides put there by the first call must not count as a
    // drawing, so frame 3 shows none.
    ASSERT_TRUE(next_blue());
    EXPECT_EQ(temp_current_frame(), 3);
    EXPECT_TRUE(shown() == expected[3]);
    expected[1] = drawn;
    set_frame_dirty(false);
    expect_stored();  // frame 2 was written back with its guides taken off
}

TEST_F(TraceTest, RepeatChangesCopiesTheDrawnPixelsOntoTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(start_figures(3));
    draw(150, 150, 1, 1, 77);
    const Picture drawn = shown();
    ASSERT_TRUE(repeat_changes());
    EXPECT_EQ(temp_current_frame(), 4);
    EXPECT_TRUE(frame_dirty());
    // Starts from frame 4's own picture, so frame 3's figure must not come across with the drawn
    // pixel.
    Picture repeated = expected[4];
    put_box(repeated, 150, 150, 1, 1, 77);
    EXPECT_TRUE(shown() == repeated);  // frame 4's own colour map
    ASSERT_TRUE(temp_flush());
    expected[3] = drawn;
    expected[4] = repeated;
    expect_stored();
}

TEST_F(TraceTest, CarryingFromTheLastFrameGoesOnToFrame0) {
    for (bool (*carry)() : {next_blue, repeat_changes}) {
        ASSERT_NO_FATAL_FAILURE(start_figures(4));
        draw(100, 100, 2, 2, 77);
        ASSERT_TRUE(carry());
        EXPECT_EQ(temp_current_frame(), 0);
        EXPECT_EQ(at(shown(), 5, 25), 50);  // frame 0's box
        // The two commands leave different colours here, guide 1 for next_blue and 77 for
        // repeat_changes, so the shared check asks only that something arrived.
        EXPECT_NE(at(shown(), 100, 100), kKey);
        temp_close();
    }
}

// ---- CLIP CHANGES ---------------------------------------------------------------------------

TEST_F(TraceTest, ClipChangesCutsTheChangedPixelsIntoTheCel) {
    ASSERT_NO_FATAL_FAILURE(start_figures(1));
    draw(100, 100, 5, 3, 77);
    draw(110, 105, 1, 1, 78);
    // Frame 1's figure has colour 51 at this place. If these pixels counted as changed, the cel
    // would start at (20, 20) instead of (100, 100).
    draw(20, 20, 2, 2, 51);  // the colour already there: no change
    const Picture drawn = shown();
    ASSERT_TRUE(clip_changes());
    ASSERT_NE(cel, nullptr);
    EXPECT_EQ(cel->x, 100);
    EXPECT_EQ(cel->y, 100);
    // The changes run from x 100 to 110 and from y 100 to 105, ends included, which gives 11 by 6.
    ASSERT_EQ(cel->width, 11);
    ASSERT_EQ(cel->height, 6);
    EXPECT_EQ(cel->pixels[0], 77);
    // Index 65 is the last pixel of the cel, the single dot at (110, 105). Index 29 below is (107,
    // 102), inside the bounds but unchanged, so it holds the key colour.
    EXPECT_EQ(cel->pixels[5 * 11 + 10], 78);
    EXPECT_EQ(cel->pixels[2 * 11 + 7], kKey);
    EXPECT_TRUE(cel->cmap->rgb == drawn.map.rgb);
    EXPECT_TRUE(shown() == drawn);
}

TEST_F(TraceTest, ClipChangesOnAnUneditedFrameKeepsTheCel) {
    ASSERT_NO_FATAL_FAILURE(start_figures(1));
    Cel* old = cel_create(4, 4, 7, 7);
    ASSERT_NE(old, nullptr);
    cel = old;
    EXPECT_FALSE(clip_changes());
    // The same pointer, so the old cel was neither replaced nor cleared.
    EXPECT_EQ(cel, old);
    EXPECT_TRUE(shown() == expected[1]);
}

// ---- When the picture cannot be parked ------------------------------------------------------

// The scratch disk holds no more than the temporary flic already takes, which is less than a
// parked picture.
class TraceParkTest : public TraceTest {
  protected:
    // The flic and the drawing are made while there is still room, and the disk is filled last.
    // The failed park_picture proves the condition that the tests below depend on.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(start_figures(1));
        draw(100, 100, 5, 3, 77);
        drawn = shown();
        ASSERT_NO_FATAL_FAILURE(fill_scratch_disk());
        ASSERT_FALSE(park_picture()) << "the disk must be too full for a parked picture";
    }
    // Also runs after a test that has already freed the disk itself.
    void TearDown() override { free_scratch_disk(); }
    Picture drawn;
};

TEST_F(TraceParkTest, ClipChangesLeavesPictureAndCel) {
    const Cel* before = cel;
    EXPECT_FALSE(clip_changes());
    EXPECT_EQ(cel, before);
    EXPECT_TRUE(shown() == drawn);
}

TEST_F(TraceParkTest, CarryingStaysOnTheFrameWithTheDrawing) {
    // A failed carry changes nothing, so the second command starts from the same frame and drawing
    // as the first.
    for (bool (*carry)() : {next_blue, repeat_changes}) {
        EXPECT_FALSE(carry());
        EXPECT_EQ(temp_current_frame(), 1);
        EXPECT_TRUE(frame_dirty());
        EXPECT_TRUE(shown() == drawn);
    }
    free_scratch_disk();
    // The drawing was never written, so once it is dropped the stored flic must equal the five
    // original frames.
    set_frame_dirty(false);
    expect_stored();
}

}  // namespace
}  // namespace kx::test
