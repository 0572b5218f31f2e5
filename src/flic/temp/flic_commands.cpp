#include "flic/temp/flic_commands.h"

#include "flic/temp/temp_flic.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "base/settings.h"
#include "base/settings_defaults.h"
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

}  // namespace

bool flic_new() {
    if (!yes_no("New Flic - abandon current flic?")) return false;
    clear_picture();
    const bool made = temp_create();
    finish_new_flic();
    return made;
}

bool flic_reset() {
    if (!yes_no("Reset to default flix?")) return false;
    const TempViewHooks& hooks = temp_view_hooks();
    if (hooks.load_defaults)
        hooks.load_defaults();
    else
        fill_default_settings(settings);
    temp_close();
    const bool reopened =
        file_copy("DEFAULT.FLX", scratch_file(ScratchFile::temp_flic)) && temp_reopen();
    bool made;
    if (reopened) {
        made = temp_read_frame(render_screen, 0, true);
        copy_screen(render_screen, &undo_screen);
        show_palette();
    } else {
        clear_picture();
        made = temp_create();
    }
    finish_new_flic();
    return made;
}

}  // namespace kx
