// Playing the flic: through the ring frame, so that looping needs no return to frame 0, on a
// schedule fixed at the start so that slow frames are caught up instead of adding up as drift.
// Ranges, the segment loop, the segment flip and FLIP FIVE play the stored frames and then
// put back the picture, edits included, that was there before.
#include <algorithm>
#include <utility>

#include "base/program_state.h"
#include "files/parking.h"
#include "flic/frames/frame_fields.h"
#include "flic/frames/frames.h"
#include "flic/frames/frames_internal.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "platform/platform.h"
#include "raster/screen.h"
#include "ui/view/zoom.h"

namespace kx {
namespace {

void (*frame_hook)(int frame, uint32_t jiffy) = nullptr;

// A key or a fresh right press stops a play; so does a request to close the window.
bool stop_asked() {
    const InputState& in = input_state();
    return quit_requested() || in.key_hit || fresh_press(kButtonRight);
}

// Waits until the clock reaches t, answering the window all the while; false when stopped.
bool wait_for(uint32_t t) {
    return wait_until(t) == 1 && !quit_requested();
}

// Frames are shown on the display itself, so the zoom view steps aside while they play.
class ZoomSuspended {
  public:
    ZoomSuspended() { zoom_suspend(); }
    ~ZoomSuspended() { zoom_resume(); }
    ZoomSuspended(const ZoomSuspended&) = delete;
    ZoomSuspended& operator=(const ZoomSuspended&) = delete;
};

}  // namespace

namespace frames_detail {

bool play_frames(int count, uint16_t speed) {
    CursorHidden cursor;
    const int start = temp_current_frame();
    int frame = start;
    uint32_t due = jiffies();
    bool ran_out = true;
    bool failed = false;
    for (int k = 0; count == kPlayUntilStopped || k < count; ++k) {
        due += speed;
        if (!wait_for(due)) {
            ran_out = false;
            break;
        }
        // Position `frames` is the ring frame, which gives frame 0's picture; frame 1 follows.
        frame = frame + 1 > temp_frames() ? 1 : frame + 1;
        if (frame_hook) frame_hook(frame, jiffies());
        // Decoding with show waits for the retrace, so a speed of 0 still shows one frame per
        // retrace at most.
        if (!temp_read_frame(render_screen, frame, true)) {
            failed = true;
            break;
        }
    }
    if (failed) {
        // Deliberate: a frame that fails to decode may be half applied; the play ends on the
        // frame it started from, whose picture the undo screen still holds.
        picture_from_undo();
        temp_set_current_frame(start);
        return false;
    }
    temp_set_current_frame(temp_wrap(frame));
    undo_from_picture();
    return ran_out;
}

bool play_range_at(int start, int end, uint16_t speed) {
    const int count = std::max(end - start, 0);
    start = temp_wrap(start);
    Screen* work = screen_create_full();
    if (!work) return false;
    bool ok;
    // Deliberate: the stored frames are played even when the current frame holds unsaved
    // edits, so the work screen starts from the stored picture, not from the edited one.
    if (frame_dirty()) {
        ok = temp_goto(work, start);
    } else {
        copy_screen(render_screen, work);
        ok = temp_advance(work, temp_current_frame(), start);
    }
    if (ok) {
        copy_screen(work, render_screen);
        show_palette();
        undo_from_picture();
    }
    screen_free(work);
    if (!ok) return false;
    poll_input();
    if (stop_asked()) return false;
    temp_set_current_frame(start);
    return wait_for(jiffies() + 2u * speed) && play_frames(count, speed) &&
           wait_for(jiffies() + 2u * speed);
}

}  // namespace frames_detail

using namespace frames_detail;

namespace {

// Runs a play over the stored frames with the picture parked, and brings back the picture, the
// undo screen and the current frame as they were: the edit of the current frame stays unsaved.
template <typename Play>
void with_picture_parked(Play play) {
    const int remembered = temp_current_frame();
    MenusHidden hidden;
    ZoomSuspended zoom;
    // Deliberate: nothing is played unless the picture is safely parked, because the play
    // overwrites it and only the parked copy holds unsaved edits.
    if (!park_picture()) return;
    Screen* undo_copy = screen_clone(&undo_screen);
    make_frame_room();
    play();
    end_frame_room();
    unpark_picture();
    show_palette();
    temp_set_current_frame(remembered);
    if (undo_copy) {
        copy_screen(undo_copy, &undo_screen);
        screen_free(undo_copy);
    } else {
        temp_goto(&undo_screen, remembered);
    }
}

}  // namespace

bool frame_play(int count) {
    MenusHidden hidden;
    ZoomSuspended zoom;
    if (!flush_current()) return false;
    return play_frames(count, temp_speed());
}

bool play_range(int start, int end) {
    MenusHidden hidden;
    ZoomSuspended zoom;
    // The range ends on another frame, so the current frame's edit is written back first.
    return flush_current() && play_range_at(start, end, temp_speed());
}

FrameRange time_segment() {
    int a = frame_in_flic(settings.get(field::segment_start));
    int b = frame_in_flic(settings.get(field::segment_end));
    if (a > b) std::swap(a, b);
    return {a, b};
}

void segment_loop() {
    const FrameRange range = time_segment();
    with_picture_parked([&] {
        while (play_range_at(range.first, range.last, temp_speed())) {
        }
    });
}

void segment_flip() {
    const FrameRange range = time_segment();
    with_picture_parked([&] { play_range_at(range.first, range.last, temp_speed()); });
}

void flip_five() {
    const int current = temp_current_frame();
    // Deliberate: the doubled speed is a local copy, so the stored 16-bit speed is never
    // doubled past its width and halved back to something else.
    const uint16_t speed = uint16_t(std::min<uint32_t>(2u * temp_speed(), 0xFFFF));
    with_picture_parked([&] { play_range_at(current - 4, current, speed); });
}

void set_play_frame_hook(void (*hook)(int frame, uint32_t jiffy)) {
    frame_hook = hook;
}

}  // namespace kx
