#include "flic/temp/flic_commands.h"

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
#include "flic/temp/temp_flic.h"
#include "raster/screen.h"

namespace kx {
namespace {

// The picture of a new flic: colour 0 everywhere, on screen and as the stored frame.
void clear_picture() {
    clear_screen(render_screen, 0);
    copy_screen(render_screen, &undo_screen);
    show_palette();
}

void finish_new_flic() {
    temp_set_current_frame(0);
    temp_forget_cache();
    set_frame_dirty(false);
    set_unsaved_changes(false);
}

// Deliberate: before the flic is replaced, its current frame and header go to disk, so that a
// replacement that fails can fall back on the old flic exactly as it stands; when they cannot
// be written the command is refused and says so, since the fallback would lose the edits.
bool old_flic_saved() {
    if (!temp_is_open()) return true;
    if (temp_flush() && temp_write_header()) return true;
    continue_box({"Your work could not be saved.", "The flic is left as it was."});
    return false;
}

// Deliberate: a flic that could not be replaced is reopened with its current frame on the
// screen, so the program never runs on without an open temporary flic.
void back_to_old_flic() {
    continue_box({"A new flic could not be made.", "The old flic is kept."});
    if (!temp_reopen()) return;
    temp_goto(&undo_screen, temp_current_frame());
    copy_screen(&undo_screen, render_screen);
    show_palette();
}

}  // namespace

bool flic_new() {
    if (!yes_no("New Flic - abandon current flic?")) return false;
    if (!old_flic_saved()) return false;
    if (!temp_create()) {
        back_to_old_flic();
        return false;
    }
    clear_picture();
    finish_new_flic();
    return true;
}

bool flic_reset() {
    if (!yes_no("Reset to default flix?")) return false;
    if (!old_flic_saved()) return false;
    const TempViewHooks& hooks = temp_view_hooks();
    if (hooks.load_defaults)
        hooks.load_defaults();
    else
        fill_default_settings(settings);
    // The default flic is copied beside "KXTEMP.FLX" and renamed over it once whole; a copy
    // that fails or turns out damaged gives a new empty flic instead.
    if (!temp_start_default()) {
        back_to_old_flic();
        return false;
    }
    const bool shown = temp_read_frame(render_screen, 0, true);
    copy_screen(render_screen, &undo_screen);
    show_palette();
    finish_new_flic();
    return shown;
}

}  // namespace kx
