#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "files/parking.h"
#include "files/side_formats.h"
#include "paint/cel/cel_commands.h"
#include "raster/screen.h"
#include "time/time_op.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

// The swap screen may be parked for memory while the frames are rendered; it is then read
// from its scratch file.
void paste_swap_op(int16_t, int16_t, int16_t) {
    if (swap_screen) {
        copy_screen(swap_screen, render_screen);
    } else {
        pic_load(scratch_file(ScratchFile::swap), render_screen);
    }
}

}  // namespace

void swap_clip() {
    Screen* copy = screen_clone(render_screen);
    if (!copy) {
        error_box("Out of Memory");
        return;
    }
    screen_free(swap_screen);
    swap_screen = copy;
}

void swap_trade() {
    if (!swap_screen) return;
    picture_swap_screen(swap_screen);
    show_palette();
    zoom_refresh();
    // Deliberate: the traded picture is a change of the frame, kept when the frame is left.
    note_picture_changed();
}

void swap_paste() {
    if (!swap_screen) return;
    park_cel();
    time_apply(paste_swap_op);
    unpark_cel();
    zoom_refresh();
}

void swap_release() {
    screen_free(swap_screen);
    swap_screen = nullptr;
    drop_released_swap();
}

}  // namespace kx
