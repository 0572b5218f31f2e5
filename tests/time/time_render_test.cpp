/*
 * Runs an op over frames of a small flic through time_render and time_preview, then compares the
 * op's calls, the stored pictures, the screen and the messages with what they should be. Expected
 * pictures come from applying mark_picture to the originals with the same position and scale as
 * the op. Failure tests stop a render by an interrupt or a blocked file and expect the old flic to
 * remain. The last test follows the current colour through colour maps that differ from frame to
 * frame.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "input/input.h"
#include "paint/ink.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "render_fixture.h"
#include "time/ease.h"
#include "time/render_all.h"
#include "time/time_preview.h"

namespace kx {
namespace {

using test::marking_op;
using test::op_calls;
using test::Picture;

TEST(TimeRender, ToAllFramesReRendersEveryFrameWithItsRing) {
    std::vector<Picture> pictures = test::render_setup(6);
    temp_set_current_frame(3);
    time_render(marking_op, kToAll);

    ASSERT_EQ(op_calls.size(), 6u);
    // The expected pictures get the same marks here, so the comparison below finds a frame that
    // was skipped, drawn twice or stored out of order.
    for (int i = 0; i < 6; ++i) {
        const int scale = ease_scale(int16_t(i), 6);
        EXPECT_EQ(op_calls[size_t(i)], (test::OpCall{i, 6, scale}));
        test::mark_picture(pictures[size_t(i)], i, scale);
    }
    Picture ring;
    EXPECT_EQ(test::stored_pictures(&ring), pictures);
    // The ring leads from the last frame back to the first, so it has to match the newly rendered
    // frame 0.
    EXPECT_EQ(ring, pictures[0]);
    EXPECT_FALSE(file_exists(scratch_file(ScratchFile::temp_flic2)));
    // The current frame is shown again, and the flic reopens as rendered.
    EXPECT_EQ(temp_current_frame(), 3);
    EXPECT_EQ(test::picture_from(render_screen), pictures[3]);
    // Closing and reopening makes the next comparison depend on the file alone, not on state kept
    // in memory.
    temp_close();
    ASSERT_TRUE(temp_reopen());
    EXPECT_EQ(test::stored_pictures(), pictures);
    EXPECT_TRUE(message_log().empty());
}

TEST(TimeRender, ToSegmentFollowsTheEasingAndLeavesTheOtherFrames) {
    std::vector<Picture> pictures = test::render_setup(8);
    set_time_flag(field::in_slow, true);
    settings.set(field::time_mode, kToSegment);
    // Frames 2 to 6 are still rendered in rising order, but frame 2 gets position 4 and frame 6
    // position 0. The scale therefore falls from 0x4000 to 0, while frames 0, 1 and 7 keep their
    // pictures.
    settings.set(field::segment_start, 6);  // reversed marks: positions count down
    settings.set(field::segment_end, 2);
    time_render(marking_op, kToSegment);

    ASSERT_EQ(op_calls.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const int position = 4 - k;
        const int scale = ease_scale(int16_t(position), 5);
        EXPECT_EQ(op_calls[size_t(k)], (test::OpCall{position, 5, scale}));
        test::mark_picture(pictures[size_t(2 + k)], position, scale);
    }
    EXPECT_EQ(op_calls.front().scale, 0x4000);
    EXPECT_EQ(op_calls.back().scale, 0);
    Picture ring;
    EXPECT_EQ(test::stored_pictures(&ring), pictures);
    EXPECT_EQ(ring, pictures[0]);
}

TEST(TimeRender, ToFrameAppliesTheWholeOpAndKeepsUndo) {
    std::vector<Picture> pictures = test::render_setup(3);
    time_render(marking_op, kToFrame);
    ASSERT_EQ(op_calls.size(), 1u);
    EXPECT_EQ(op_calls[0], (test::OpCall{1, 1, 0x4000}));
    // The undo screen keeps the picture from before the op, so the change can be taken back.
    EXPECT_EQ(test::picture_from(&undo_screen), pictures[0]);
    EXPECT_TRUE(frame_dirty());
    EXPECT_TRUE(unsaved_changes());
}

// Call this before starting a preview: nothing is queued there, and the end of an empty script
// must not count as a request to quit.
void quiet_input() {
    headless::Options options;
    options.quit_at_end_of_script = false;
    headless::configure(options);
    headless::reset();
    input_state().cursor_on = false;  // the pictures are compared without the cursor
}

TEST(TimeRender, PreviewStoresNothing) {
    quiet_input();
    const std::vector<Picture> pictures = test::render_setup(5);
    settings.set(field::time_mode, kToSegment);
    settings.set(field::segment_start, 1);
    settings.set(field::segment_end, 3);
    // The raw bytes are kept, so even a rewrite that left the pictures equal would be noticed.
    const std::vector<uint8_t> before = test::read_host_file(scratch_file(ScratchFile::temp_flic));
    time_preview(marking_op);

    ASSERT_EQ(op_calls.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(op_calls[size_t(k)], (test::OpCall{k, 3, ease_scale(int16_t(k), 3)}));
    EXPECT_EQ(test::read_host_file(scratch_file(ScratchFile::temp_flic)), before);
    EXPECT_EQ(temp_current_frame(), 0);
    EXPECT_EQ(test::picture_from(render_screen), pictures[0]);
    EXPECT_EQ(test::stored_pictures(), pictures);
}

// The key is queued before the preview starts, so it ends before the first frame: the op is not
// called and the screen stays as it was.
TEST(TimeRender, PreviewEndsAtOnceWhenAKeyIsWaiting) {
    quiet_input();
    const std::vector<Picture> pictures = test::render_setup(4);
    headless::queue_key(' ');
    time_preview(marking_op);
    EXPECT_TRUE(op_calls.empty());
    EXPECT_EQ(test::picture_from(render_screen), pictures[0]);
}

// A global, because the hook is a plain function and cannot carry state. It is not reset, so only
// the third poll of the process answers true.
int polls = 0;
bool interrupt_on_third_frame() {
    return ++polls == 3;
}

TEST(TimeRender, AnAbortedRenderLeavesTheOldFlic) {
    const std::vector<Picture> pictures = test::render_setup(6);
    install_file_message_hooks({nullptr, interrupt_on_third_frame});
    time_render(marking_op, kToAll);

    // The interrupt is polled before each frame, so the third poll comes after two calls of the
    // op. The message counts from 0 and names frame 2.
    EXPECT_EQ(op_calls.size(), 2u);
    ASSERT_EQ(message_log().size(), 1u);
    EXPECT_EQ(message_log()[0], "Abort multiple-frame rendering / on frame 2 of 6?");
    Picture ring;
    EXPECT_EQ(test::stored_pictures(&ring), pictures);
    EXPECT_EQ(ring, pictures[0]);
    EXPECT_FALSE(file_exists(scratch_file(ScratchFile::temp_flic2)));
    EXPECT_EQ(test::picture_from(render_screen), pictures[0]);
}

TEST(TimeRender, ANewFileThatCannotBeCreatedLeavesTheOldFlic) {
    const std::vector<Picture> pictures = test::render_setup(3);
    // A directory under the new file's name makes its creation fail whatever rights the test runs
    // with, which permission bits would not do for root.
    ASSERT_EQ(mkdir(host_path(scratch_file(ScratchFile::temp_flic2)).c_str(), 0755), 0);
    time_render(marking_op, kToAll);
    EXPECT_TRUE(op_calls.empty());
    ASSERT_EQ(message_log().size(), 1u);
    EXPECT_NE(message_log()[0].find("can't create"), std::string::npos) << message_log()[0];
    EXPECT_EQ(test::stored_pictures(), pictures);
}

// Under Glaze and Glass each frame paints with the entry of its own map closest to the colour
// the current colour had; the current colour comes back afterwards.
std::vector<int> colours_seen;
// Records the current colour as it stands during the call, since it is put back after the render.
void note_colour_op(int16_t, int16_t, int16_t) {
    colours_seen.push_back(settings.get(field::ccolor));
}

TEST(TimeRender, GlazeFollowsTheCurrentColourThroughEachFramesMap) {
    std::vector<Picture> pictures = test::pictures_of(3);
    for (size_t i = 0; i < pictures.size(); ++i) {
        pictures[i].map.rgb.fill(63);
        // Entry 10 + i of picture i holds (1, 2, 3) and the rest are 63, so the closest entry is
        // never in doubt. Colour 10 of the first picture becomes 10, 11 and 12 across the frames;
        // opaque ink keeps 10 throughout.
        for (int k = 0; k < 3; ++k) pictures[i].map.rgb[(10 + i) * 3 + size_t(k)] = uint8_t(k + 1);
    }
    for (int ink : {kInkGlaze, kInkGlass, kInkOpaque}) {
        SCOPED_TRACE(ink);
        // The flic is loaded anew for each ink, because the render before it has rewritten the
        // file.
        test::temp_setup();
        test::load_flic_of(pictures);
        test::show_picture(pictures[0], render_screen);
        settings.set(field::ink, uint16_t(ink));
        settings.set(field::ccolor, 10);
        colours_seen.clear();
        time_render(note_colour_op, kToAll);
        const std::vector<int> expected =
            ink == kInkOpaque ? std::vector<int>{10, 10, 10} : std::vector<int>{10, 11, 12};
        EXPECT_EQ(colours_seen, expected);
        EXPECT_EQ(settings.get(field::ccolor), 10);
    }
}

}  // namespace
}  // namespace kx
