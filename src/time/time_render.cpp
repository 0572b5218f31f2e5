// The entry of every whole-picture operation, and rendering it to the current frame, the
// segment or all frames.
#include "base/program_state.h"
#include "flic/temp/temp_flic.h"
#include "raster/screen.h"
#include "time/ease.h"
#include "time/render_all.h"
#include "time/time_fields.h"
#include "time/time_hooks.h"
#include "time/time_op.h"
#include "time/time_panel.h"
#include "time/time_range.h"
#include "ui/view/undo_hooks.h"

namespace kx {
namespace {

void render_current_frame(TimeOp op) {
    note_picture_changing();
    copy_screen(render_screen, &undo_screen);  // so that undo takes the change back
    op(1, 1, ease_scale(1, 1));
    show_palette();
    set_frame_dirty(true);
}

void render_segment(TimeOp op) {
    const TimeRun range = time_range();
    // The run rewrites its frames' records and the record of the frame after it.
    const FlicChange change(range.first, range.first + range.count);
    temp_flush();
    RenderRun run;
    run.first = range.first;
    run.count = range.count;
    run.position = range.position;
    run.direction = range.direction;
    temp_render_run(run, [op](int position, int count) {
        op(int16_t(position), int16_t(count), ease_scale(int16_t(position), int16_t(count)));
    });
    set_frame_dirty(false);
}

}  // namespace

// With time select on, the modal panel keeps control until it closes. What op reads, such as the
// font and clip rectangle set by do_titling, must stay in place until this returns.
void time_apply(TimeOp op) {
    if (!time_flag(field::time_select)) {
        time_render(op, kToFrame);
        return;
    }
    open_time_panel(op);
    if (time_hooks().check_scratch_space) time_hooks().check_scratch_space();
    show_palette();
}

void time_render(TimeOp op, int mode) {
    const RenderColours colours = remember_render_colours();
    if (mode == kToFrame || !temp_is_open()) {
        render_current_frame(op);
    } else if (mode == kToSegment) {
        render_segment(op);
    } else {
        const FlicChange change;
        temp_flush();
        render_all_frames(op, colours);
        set_frame_dirty(false);
    }
    restore_render_colours(colours);
    set_unsaved_changes(true);
}

}  // namespace kx
