// The CEL, SWAP and mask commands on a headless world: what each leaves in the cel, the swap
// screen, the mask and the picture; menus answered by scripted choices, the pointer by queued
// moves and clicks.
#include "paint/cel/cel_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/memory.h"
#include "base/program_state.h"
#include "paint/cel/cel_fields.h"
#include "paint/cel/cel_fixture.h"
#include "paint/cel/cel_move.h"
#include "paint/tools.h"
#include "platform/headless/headless.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::cel_pixel;
using test::kBackground;
using test::kKey;

class CelCommands : public test::CelTest {
  protected:
    // Only queues the events. The command under test consumes them while it waits, so clicks must
    // be queued before the command is called, in the order it will ask for them. The move goes
    // first so that the press happens at the wanted point.
    static void click_at(int x, int y) {
        headless::queue_move(x, y);
        headless::queue_buttons(kMouseLeft);
        headless::queue_buttons(0);
    }
    // Takes every block the allocator has left, so the next allocation fails.
    void exhaust_memory() {
        // Large blocks go first and smaller sizes then fill what is left between them. Each size
        // is requested until the allocator returns null, so at the end not even 16 bytes can be
        // had.
        for (uint32_t size : {0xFFF0u, 0x1000u, 0x100u, 0x10u}) {
            while (void* p = mem_alloc(size)) held_.push_back(p);
        }
    }
    void TearDown() override {
        // The blocks are returned before the base fixture tears down. In tests that never call
        // exhaust_memory the list is empty and nothing happens here.
        for (void* p : held_) mem_free(p);
        test::CelTest::TearDown();
    }
    std::vector<void*> held_;
};

// ---- CLIP ---------------------------------------------------------------------------------------

struct ClipCase {
    const char* name;
    std::vector<std::pair<int, int>> pixels;  // not of the key colour
    // The box expected of the cel. Width and height count both edges: the scattered points span x
    // 3 to 200 and y 5 to 60, which makes 198 by 56.
    int x, y, w, h;
};

class ClipTable : public CelCommands, public testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTable, TheCelIsTheTightBoxAroundEverythingButTheKeyColour) {
    fill_picture(kKey);
    for (auto [x, y] : GetParam().pixels) put(x, y, 77);
    cel_clip();
    ASSERT_NE(cel, nullptr);
    EXPECT_EQ(cel->x, GetParam().x);
    EXPECT_EQ(cel->y, GetParam().y);
    EXPECT_EQ(cel->width, GetParam().w);
    EXPECT_EQ(cel->height, GetParam().h);
    for (auto [x, y] : GetParam().pixels) {
        // Cel pixels are stored row by row from the cel's own corner, not the screen's. Point
        // (200, 9) in a cel at (3, 5) of width 198 is at 4 x 198 + 197 = 989.
        EXPECT_EQ(cel->pixels[(y - cel->y) * cel->width + (x - cel->x)], 77);
    }
    // The screen corners case paints this very pixel 77 and the other cases leave it in the key
    // colour, so either value is right.
    EXPECT_EQ(live(319, 199) == kKey || live(319, 199) == 77, true) << "the picture is back";
}

INSTANTIATE_TEST_SUITE_P(
    Clip, ClipTable,
    testing::Values(ClipCase{"one pixel", {{10, 20}}, 10, 20, 1, 1},
                    ClipCase{"scattered", {{30, 5}, {3, 60}, {200, 9}}, 3, 5, 198, 56},
                    ClipCase{"screen corners", {{0, 0}, {319, 199}}, 0, 0, 320, 200}));

TEST_F(CelCommands, ACelTakenPartlyOffTheScreenIsTheKeyColourThere) {
    put(318, 199, 77);
    put(319, 199, 78);
    // The arguments are width, height, x and y. Columns 318 and 319 are on the screen and column
    // 320 is not, so the third pixel of both rows has to be filled in.
    Cel* c = cel_from_screen(3, 2, 318, 198);
    ASSERT_NE(c, nullptr);
    const std::vector<uint8_t> want{kBackground, kBackground, kKey, 77, 78, kKey};
    EXPECT_EQ(std::vector<uint8_t>(c->pixels, c->pixels + 6), want);
    cel_free(c);
}

TEST_F(CelCommands, ClipOfAPictureAllOfTheKeyColourKeepsTheOldCel) {
    Cel* old = make_cel(3, 3, 1, 1);
    fill_picture(kKey);
    cel_clip();
    // There is no box to take, so the pointer itself must be unchanged; an equal copy would not
    // pass.
    EXPECT_EQ(cel, old);
}

TEST_F(CelCommands, CommandsThatMakeANewCelOrMaskKeepTheOldOneWhenMemoryIsShort) {
    Cel* old = make_cel(3, 3, 1, 1);
    ASSERT_TRUE(mask_new());
    uint8_t* old_mask = mask;
    put(100, 100, 77);
    // Memory runs out only after the old cel and mask exist. A command that freed the old one
    // before it had the new one would leave nothing behind, and the pointer checks below would
    // catch it.
    exhaust_memory();
    cel_clip();
    EXPECT_EQ(cel, old) << "CLIP";
    EXPECT_FALSE(mask_new());
    EXPECT_EQ(mask, old_mask) << "a new mask";
    swap_clip();
    // No swap screen existed before, so here a failed allocation has to leave null.
    EXPECT_EQ(swap_screen, nullptr);
}

// ---- GET, 1 COLOR, OPTIONS, RELEASE -------------------------------------------------------------

TEST_F(CelCommands, GetMakesTheCelOfTheDraggedBoxWhicheverWayItIsDragged) {
    put(40, 30, 77);
    click_at(45, 34);  // the corner
    click_at(40, 30);  // the other corner, up and to the left
    cel_get();
    ASSERT_NE(cel, nullptr);
    EXPECT_EQ(cel->x, 40);
    EXPECT_EQ(cel->y, 30);
    // Both corners belong to the box: 45 - 40 + 1 = 6 across and 34 - 30 + 1 = 5 down.
    EXPECT_EQ(cel->width, 6);
    EXPECT_EQ(cel->height, 5);
    EXPECT_EQ(cel->pixels[0], 77);
    EXPECT_EQ(cel->pixels[1], kBackground);
}

TEST_F(CelCommands, OneColorPaintsEveryPixelButTheKeyColour) {
    Cel* c = make_cel(3, 1, 0, 0);
    c->pixels[1] = kKey;
    // The cel's own colour map is altered first, so the last check looks for a copy and not for
    // two maps that began alike.
    c->cmap->rgb[0] = 63;
    cel_one_color();
    EXPECT_EQ(c->pixels[0], test::kColor);
    EXPECT_EQ(c->pixels[1], kKey);
    EXPECT_EQ(c->pixels[2], test::kColor);
    EXPECT_EQ(c->cmap->rgb, display_screen.cmap->rgb) << "the cel takes the picture's colours";
}

TEST_F(CelCommands, OptionsToggleKeyModeAndAutoFitUntilExit) {
    // One item is picked once and the other twice, so the two settings must change independently
    // of each other. The final 3 leaves the menu, and the empty list proves that the menu came
    // back after each toggle.
    answers() = {1, 2, 2, 3};
    cel_options();
    EXPECT_EQ(settings.get(field::key_mode), 0);
    EXPECT_EQ(settings.get(field::auto_fit), 1);
    EXPECT_TRUE(answers().empty());
}

// ---- The move and its pastes --------------------------------------------------------------------

TEST_F(CelCommands, MoveFollowsThePointerAndLeavesThePictureAsItWas) {
    Cel* c = make_cel(4, 2, 10, 10);
    // The cel moves by the pointer's travel and does not jump to it: from (50, 50) to (60, 55) is
    // 10 across and 5 down, which takes the cel from (10, 10) to (20, 15).
    click_at(50, 50);  // ends the box
    headless::queue_move(60, 55);
    click_at(60, 55);
    cel_move();
    EXPECT_EQ(c->x, 20);
    EXPECT_EQ(c->y, 15);
    EXPECT_EQ(live(20, 15), kBackground) << "MOVE only places the cel";
    EXPECT_EQ(live(10, 10), kBackground);
}

TEST_F(CelCommands, PasteLandsAtTheNewPlaceAndMarksTheFrameChanged) {
    make_cel(4, 2, 10, 10);
    // Both flags are cleared first, so that finding them set afterwards can be put down to the
    // paste.
    set_frame_dirty(false);
    set_unsaved_changes(false);
    click_at(50, 50);
    headless::queue_move(60, 55);
    click_at(60, 55);
    cel_paste();
    EXPECT_EQ(live(20, 15), cel_pixel(0, 0, 4));
    // (3, 1) is the last pixel of the 4 by 2 cel; together with (0, 0) it shows that the full
    // extent was pasted.
    EXPECT_EQ(live(23, 16), cel_pixel(3, 1, 4));
    EXPECT_EQ(live(10, 10), kBackground);
    EXPECT_TRUE(frame_dirty());
    EXPECT_TRUE(unsaved_changes());
}

TEST_F(CelCommands, ARightPressDuringTheMovePutsTheCelBackAndPastesNothing) {
    Cel* c = make_cel(4, 2, 10, 10);
    click_at(50, 50);
    headless::queue_move(60, 55);
    // The same travel as in the paste test, but ended with the right button. The cel must return
    // from (20, 15) to (10, 10), and neither place may show any of its pixels.
    headless::queue_buttons(kMouseRight);
    headless::queue_buttons(0);
    cel_paste();
    EXPECT_EQ(c->x, 10);
    EXPECT_EQ(c->y, 10);
    EXPECT_EQ(live(10, 10), kBackground);
    EXPECT_EQ(live(20, 15), kBackground);
}

TEST_F(CelCommands, BelowPastesOnlyOverTheKeyColour) {
    make_cel(4, 2, 10, 10);
    // The cel will land at (20, 15), so this single key pixel lies under cel pixel (1, 0). It is
    // the one place BELOW may paint in the checks that follow.
    put(21, 15, kKey);
    click_at(50, 50);
    headless::queue_move(60, 55);
    click_at(60, 55);
    cel_below();
    EXPECT_EQ(live(21, 15), cel_pixel(1, 0, 4));
    EXPECT_EQ(live(20, 15), kBackground);
    // The mode is shared state that later pastes consult; left on, it would make an ordinary paste
    // go below as well.
    EXPECT_FALSE(paste_below()) << "the mode ends with the command";
}

// Two 11 by 11 boxes at opposite corners, clipped: a 31 by 31 cel of whose 961 pixels 242 are
// not the key colour. BELOW onto a picture all of the key colour paints just those, whichever
// way the ink goes, until Clear Key Color is turned off.
TEST_F(CelCommands, BelowSkipsTheCelsOwnKeyPixelsUnderEveryInk) {
    struct Case {
        const char* what;
        int ink;
        bool through_mask;
        int key_mode;
        int painted;
    };
    const Case cases[] = {
        {"Opaque, a plain copy", kInkOpaque, false, 1, 242},
        {"Opaque through the mask, dot by dot", kInkOpaque, true, 1, 242},
        {"V Grad, dot by dot", kInkVGrad, false, 1, 242},
        {"Glass, blended", kInkGlass, false, 1, 242},
        {"V Grad without Clear Key Color", kInkVGrad, false, 0, 961},
    };
    test::set_cluster(150, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clear Key Color is on while the cel is clipped and takes the case's value only
        // afterwards, so that the cases differ in the paste and not in the cel they paste.
        settings.set(field::key_mode, 1);
        fill_picture(kKey);
        put_box(10, 10, 20, 20, 77);
        put_box(30, 30, 40, 40, 78);
        cel_clip();
        ASSERT_NE(cel, nullptr);
        ASSERT_EQ(cel->width, 31);
        // The boxes are wiped once they are in the cel; otherwise their own pixels would be
        // counted as painted.
        fill_picture(kKey);
        use_ink(c.ink, 100);
        settings.set(field::key_mode, uint16_t(c.key_mode));
        if (c.through_mask) make_mask();
        settings.set(field::mask_use, c.through_mask ? 1 : 0);
        click_at(50, 50);
        click_at(50, 50);  // the cel stays where it was clipped
        cel_below();
        int painted = 0;
        // 64000 is the whole 320 by 200 picture, so a pixel painted outside the cel's place would
        // spoil the count too.
        for (int i = 0; i < 64000; ++i) painted += display_screen.pixels[i] != kKey;
        EXPECT_EQ(painted, c.painted);
        // Using the mask ends with the round, before the next one fills the picture and draws its
        // boxes.
        settings.set(field::mask_use, 0);
    }
}

// The MOVE tool moves a boxed area of the picture through a cel of its own, leaving the key
// colour where the area was; the cel is left alone.
TEST_F(CelCommands, MoveToolMovesABoxedAreaAndLeavesTheKeyColourBehind) {
    install_cel_commands();
    // This cel is current while the tool runs. The tool needs a cel for the area it carries, and
    // the checks at the end make sure that it neither replaced nor moved this one.
    Cel* own = make_cel(2, 2, 0, 0);
    put_box(40, 30, 43, 31, 77);
    put(41, 30, kKey);
    set_frame_dirty(false);
    click_at(40, 30);  // starts the box
    click_at(43, 31);  // ends it
    click_at(41, 31);  // ends the box's display
    headless::queue_move(61, 41);
    click_at(61, 41);  // the area lands 20 across and 10 down
    headless::queue_key('x');
    wait_input();
    run_tool(kToolMove);
    // The scan reaches two pixels beyond the old and the new place and covers all between them, so
    // stray pixels left along the way are found. The conditions run in order and a later one
    // overrides: (61, 40) is first expected to be 77 and then background.
    for (int y = 28; y < 44; ++y) {
        for (int x = 38; x < 66; ++x) {
            uint8_t want = kBackground;
            if (x >= 40 && x <= 43 && y >= 30 && y <= 31) want = kKey;
            if (x >= 60 && x <= 63 && y >= 40 && y <= 41) want = 77;
            if (x == 61 && y == 40) want = kBackground;  // the area's key pixel is transparent
            EXPECT_EQ(live(x, y), want) << x << "," << y;
        }
    }
    EXPECT_EQ(cel, own);
    EXPECT_EQ(own->x, 0);
    EXPECT_TRUE(frame_dirty());
}

// ---- SWAP ---------------------------------------------------------------------------------------

TEST_F(CelCommands, SwapScreenClipTradeAndRelease) {
    test::use_fresh_program_home();
    scratch_files_fill(2);
    put(5, 5, 77);
    swap_clip();
    ASSERT_NE(swap_screen, nullptr);
    // The swap screen must be a copy: overwriting the picture now may not change what was clipped.
    fill_picture(kKey);
    set_frame_dirty(false);
    swap_trade();
    EXPECT_EQ(live(5, 5), 77) << "the clipped picture is back";
    // The trade goes both ways, so the key colour that filled the picture is now in the swap
    // screen, at offset 5 x 320 + 5 = 1605.
    EXPECT_EQ(swap_screen->pixels[5 * 320 + 5], kKey);
    EXPECT_TRUE(frame_dirty());

    const std::string& parked = scratch_file(ScratchFile::swap);
    // The test creates the parked file itself. Sixteen bytes are enough, because only the file's
    // existence is checked after the release.
    ASSERT_TRUE(file_write_all(parked, swap_screen->pixels, 16));
    swap_release();
    EXPECT_EQ(swap_screen, nullptr);
    EXPECT_FALSE(file_exists(parked)) << "the parked swap screen goes too";
}

TEST_F(CelCommands, PasteSwapCopiesTheSwapScreenOverThePicture) {
    put(5, 5, 77);
    swap_clip();
    fill_picture(kKey);
    swap_paste();
    EXPECT_EQ(live(5, 5), 77);
    // This pixel was the key colour just before, so background here shows that the entire screen
    // is copied and not just the drawn point.
    EXPECT_EQ(live(6, 5), kBackground);
}

// ---- The mask -----------------------------------------------------------------------------------

enum MaskItem { kUse = 1, kCreate, kClip, kInvert, kView, kPaste, kRelease };

TEST_F(CelCommands, PaintingWhileCreatingThenUsingProtectsWhatWasPainted) {
    answers() = {kCreate};
    mask_menu();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(settings.get(field::mask_create), 1);
    use_ink(kInkOpaque);
    // With Create on, the dot does two things: it paints the picture as usual and marks its pixel
    // in the mask. The second half shows the mark at work.
    ink_dot(30, 40);
    EXPECT_EQ(live(30, 40), test::kColor);

    answers() = {kUse};
    mask_menu();
    EXPECT_EQ(settings.get(field::mask_use), 1);
    EXPECT_EQ(settings.get(field::mask_create), 0) << "Use turns Create off";
    // A second colour is needed to tell a protected pixel from a repainted one: (30, 40) keeps the
    // first colour while its unmarked neighbour takes 101.
    settings.set(field::ccolor, 101);
    ink_dot(30, 40);
    ink_dot(31, 40);
    EXPECT_EQ(live(30, 40), test::kColor) << "the drawn pixel is protected";
    EXPECT_EQ(live(31, 40), 101);
}

TEST_F(CelCommands, UseNeedsAMask) {
    // Without a mask there is nothing to protect with, so the toggle leaves the setting off.
    mask_use_toggle();
    EXPECT_EQ(settings.get(field::mask_use), 0);
}

TEST_F(CelCommands, InvertOfAFreshMaskProtectsTheWholeScreen) {
    answers() = {kCreate, kCreate, kInvert, kUse};
    mask_menu();
    EXPECT_EQ(live(0, 0), kBackground) << "View puts the picture back";
    use_ink(kInkOpaque);
    // A fresh mask marks no pixel, so its inverse marks them all. The first and last pixels of the
    // screen show that the inversion reaches both ends of the mask.
    ink_dot(0, 0);
    ink_dot(319, 199);
    EXPECT_EQ(live(0, 0), kBackground);
    EXPECT_EQ(live(319, 199), kBackground);
}

TEST_F(CelCommands, ClipMarksEveryPixelNotOfTheKeyColourAndPasteInksThem) {
    fill_picture(kKey);
    put(12, 3, 77);
    put(200, 150, 78);
    // Clip is the first choice made, with no Create before it, so it has to provide the mask
    // itself.
    answers() = {kClip};
    mask_menu();
    ASSERT_NE(mask, nullptr);
    EXPECT_TRUE(mask_bit(12, 3));
    EXPECT_TRUE(mask_bit(200, 150));
    EXPECT_FALSE(mask_bit(13, 3));
    EXPECT_EQ(live(12, 3), 77) << "View puts the picture back";

    use_ink(kInkOpaque);
    // Paste comes before Release because it reads the mask. Both marked pixels take the current
    // ink colour although they were 77 and 78, since the mask holds only marks and no colours.
    answers() = {kPaste, kRelease};
    mask_menu();
    EXPECT_EQ(live(12, 3), test::kColor);
    EXPECT_EQ(live(200, 150), test::kColor);
    EXPECT_EQ(live(13, 3), kKey);
    EXPECT_EQ(mask, nullptr) << "Release frees the mask";
}

}  // namespace
}  // namespace kx
