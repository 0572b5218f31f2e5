// Stand-in: keeps no temporary flic. A new flic is "created" without touching
// the scratch drive, so no file is left that the real temporary flic would have to read; the
// picture lives only on the display and the undo screen for the run.
#include "frame/program/flic_store_standin.h"

#include "frame/program_state.h"

namespace kx {

bool temp_reopen() { return false; }
bool temp_create() {
    set_frame_dirty(false);
    set_unsaved_changes(false);
    return true;
}
void temp_close() {}
bool temp_write_header() { return true; }
bool temp_flush() {
    set_frame_dirty(false);
    return true;
}
bool temp_goto(Screen*, int) { return true; }

}  // namespace kx
