// BACKWARDS...: the flic written to an FLI file last frame first. The file's frame j is the
// flic's frame L - j, and its ring frame leads from the flic's frame 0 back to its last frame.
#include "assembly/assembly.h"
#include "base/file_messages.h"
#include "base/memory.h"
#include "files/menus/file_selector.h"
#include "files/parking.h"
#include "flic/fli_file.h"
#include "flic/temp/temp_flic.h"

namespace kx {
namespace {

bool write_backwards(const std::string& name, uint8_t* buffer) {
    const int last = temp_frames() - 1;
    copy_screen(render_screen, &undo_screen);
    if (!temp_advance(&undo_screen, temp_current_frame(), last)) return false;
    // Deliberate: the file is written beside the target and renamed over it only when complete,
    // so a failed save leaves an older file of that name as it was.
    if (!fli_write_open_replacing(buffer, name, undo_screen.pixels, undo_screen.cmap, temp_speed()))
        return false;
    for (int k = last - 1; k >= 0; --k) {
        copy_screen(&undo_screen, render_screen);  // the frame just written
        show_palette();
        if (!temp_advance(&undo_screen, k + 1, k)) return false;
        if (!fli_write_delta(buffer, render_screen->pixels, render_screen->cmap, undo_screen.pixels,
                             undo_screen.cmap))
            return false;
    }
    copy_screen(&undo_screen, render_screen);  // frame 0, the file's last
    if (!temp_advance(&undo_screen, 0, last)) return false;
    return fli_write_ring(buffer, render_screen->pixels, render_screen->cmap, undo_screen.pixels,
                          undo_screen.cmap);
}

}  // namespace

bool save_backwards(const std::string& name, uint8_t* buffer) {
    const bool ok = write_backwards(name, buffer);
    if (!ok) fli_write_abandon();
    return ok;
}

void save_backwards_cmd() {
    const TempViewHooks& view = temp_view_hooks();
    const bool zoom_released = view.release_zoom_buffer && view.release_zoom_buffer();
    std::string name;
    if (file_select("Save flic backwards?", ".FLI", &name) && ask_overwrite(name)) {
        temp_flush();
        park_all();
        if (auto* buffer = static_cast<uint8_t*>(mem_alloc_reported(kFrameBufferBytes))) {
            // A failed write has reported itself and left any older file of the name in place.
            save_backwards(name, buffer);
            mem_free(buffer);
        }
        temp_goto(&undo_screen, temp_current_frame());
        unpark_all();
        copy_screen(&undo_screen, render_screen);
        show_palette();
    }
    if (zoom_released && view.restore_zoom_buffer) view.restore_zoom_buffer();
    if (view.zoom_refresh) view.zoom_refresh();
}

}  // namespace kx
