// Stand-in for time select until the time panel and its easing are built: time_apply runs the
// operation once on the current frame, and time_render over several frames gives every frame the
// whole operation, re-rendering them in place in the temporary flic.
#include "base/program_state.h"
#include "flic/temp/temp_flic.h"
#include "raster/screen.h"
#include "time/time_op.h"

namespace kx {
namespace {

void render_current_frame(TimeOp op) {
    copy_screen(render_screen, &undo_screen);  // so that undo takes the change back
    op(1, 1, kWholeOp);
    show_palette();
    set_frame_dirty(true);
}

void render_frames(TimeOp op, int first, int count) {
    temp_flush();
    RenderRun run;
    run.first = first;
    run.count = count;
    run.position = 0;
    temp_render_run(run, [op](int position, int frames) {
        op(int16_t(position), int16_t(frames), kWholeOp);
    });
    set_frame_dirty(false);
}

}  // namespace

void time_apply(TimeOp op) { time_render(op, kToFrame); }

void time_render(TimeOp op, int mode) {
    if (mode == kToFrame || !temp_is_open()) {
        render_current_frame(op);
    } else if (mode == kToSegment) {
        render_frames(op, temp_current_frame(), 1);
    } else {
        render_frames(op, 0, temp_frames());
    }
    set_unsaved_changes(true);
}

}  // namespace kx
