// Previewing a time-select run.
#include "time/time_preview.h"

#include "files/parking.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "raster/screen.h"
#include "time/ease.h"
#include "time/time_range.h"

namespace kx {
namespace {

bool preview_interrupted() {
    poll_input();
    return input_state().key_hit || fresh_press(kButtonRight);
}

// Shows the frame on the undo screen with op applied. The op draws on a copy when one can be
// had, so the undo screen keeps the stored frame to advance from.
void show_frame_with(TimeOp op, const TimeRun& run) {
    const int16_t position = int16_t(run.position);
    const int16_t count = int16_t(run.count);
    Screen* shown = render_screen;
    Screen* work = screen_create_full();
    if (work) {
        copy_screen(&undo_screen, work);
        render_screen = work;
        op(position, count, ease_scale(position, count));
        copy_screen(work, shown);
        render_screen = shown;
        screen_free(work);
    } else {
        copy_screen(&undo_screen, shown);
        op(position, count, ease_scale(position, count));
    }
    show_palette();
}

}  // namespace

void time_preview(TimeOp op) {
    park_picture();
    const int current = temp_current_frame();
    TimeRun run = time_range();
    // The picture of the current frame as shown, brought to the first frame of the run.
    copy_screen(render_screen, &undo_screen);
    bool ok = !temp_is_open() || temp_advance(&undo_screen, current, run.first);
    int frame = run.first;
    temp_set_current_frame(frame);
    for (int k = 0; ok && !preview_interrupted(); ++k) {
        show_frame_with(op, run);
        if (k == run.count - 1) break;
        run.position += run.direction;
        temp_set_current_frame(++frame);
        ok = temp_advance(&undo_screen, frame - 1, frame);
    }
    temp_set_current_frame(current);
    unpark_picture();
    copy_screen(render_screen, &undo_screen);
    show_palette();
}

}  // namespace kx
