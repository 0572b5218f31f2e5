// Moving between frames: first, previous, next, last, a frame number and the three prompts of
// the frame slider. Next-frame steps decode one stored frame straight onto the picture; steps
// back go through the seek cache.
#include <algorithm>

#include "base/messages.h"
#include "base/program_state.h"
#include "flic/frames/frames.h"
#include "flic/frames/frames_internal.h"
#include "flic/temp/temp_flic.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"
#include "ui/view/view_hooks.h"

namespace kx {
namespace frames_detail {

MenusHidden::MenusHidden() {
    view_hooks().hide_menus();
}
MenusHidden::~MenusHidden() {
    zoom_refresh();
    view_hooks().show_menus();
}

bool flush_current() {
    if (!temp_flush()) return false;
    undo_from_picture();
    return true;
}

void picture_from_undo() {
    copy_screen(&undo_screen, render_screen);
    show_palette();
}

void undo_from_picture() {
    copy_screen(render_screen, &undo_screen);
}

int frame_in_flic(int frame) {
    return std::clamp(frame, 0, std::max(temp_frames() - 1, 0));
}

bool show_stored_current() {
    const bool ok = temp_goto(render_screen, temp_current_frame());
    show_palette();
    undo_from_picture();
    return ok;
}

}  // namespace frames_detail

using namespace frames_detail;

namespace {

// Decodes one stored frame onto the picture, which shows the frame before it (or anything, for
// the key frame).
bool step_onto_picture(int frame) {
    if (!temp_read_frame(render_screen, frame, true)) {
        // Deliberate: a frame that fails to decode may have been half applied, so the picture
        // comes back from the undo screen rather than keeping a mixture as the current frame.
        picture_from_undo();
        return false;
    }
    temp_set_current_frame(frame);
    undo_from_picture();
    return true;
}

// Brings the undo screen, which shows the current frame, to `frame` and shows it.
bool advance_to(int frame) {
    if (!temp_advance(&undo_screen, temp_current_frame(), frame)) {
        undo_from_picture();
        return false;
    }
    temp_set_current_frame(frame);
    picture_from_undo();
    return true;
}

// The number dialog of a slider prompt; 0 when cancelled or given a value below 1. A typed
// value beyond the slider's range is kept: the target it gives wraps into the flic.
int ask_frames(const char* prompt, int start) {
    int16_t value = int16_t(start);
    const int16_t most = int16_t(std::max(temp_frames(), 1));
    if (!ask_number(prompt, &value, 1, most) || value < 1) return 0;
    return value;
}

}  // namespace

bool frame_first() {
    MenusHidden hidden;
    return flush_current() && step_onto_picture(0);
}

bool frame_next() {
    MenusHidden hidden;
    return flush_current() && step_onto_picture(temp_wrap(temp_current_frame() + 1));
}

bool frame_prev() {
    MenusHidden hidden;
    if (!flush_current()) return false;
    const int target = temp_wrap(temp_current_frame() - 1);
    if (!temp_goto(&undo_screen, target)) {
        undo_from_picture();
        return false;
    }
    temp_set_current_frame(target);
    picture_from_undo();
    return true;
}

bool frame_last() {
    MenusHidden hidden;
    if (!flush_current()) return false;
    const int last = temp_frames() - 1;
    return temp_current_frame() == last || advance_to(last);
}

bool frame_goto(int frame) {
    MenusHidden hidden;
    if (!flush_current()) return false;
    const int target = frame_in_flic(frame);
    return target == temp_current_frame() || advance_to(target);
}

void frame_forward_prompt() {
    if (int n = ask_frames("Move forward how many frames?", 1))
        frame_goto(temp_wrap(temp_current_frame() + n));
}

void frame_back_prompt() {
    if (int n = ask_frames("Move back how many frames?", 1))
        frame_goto(temp_wrap(temp_current_frame() - n));
}

void frame_jump_prompt() {
    if (int n = ask_frames("Jump to frame number?", temp_current_frame() + 1))
        frame_goto(temp_wrap(n - 1));
}

}  // namespace kx
