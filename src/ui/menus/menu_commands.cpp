#include "ui/menus/menu_commands.h"

#include "base/program_state.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "raster/screen.h"
#include "ui/view/overlay.h"

namespace kx {
namespace {

// The menus are off around every command, so this shows the picture alone; the cursor stays
// off it while the pointer moves.
void wait_click_without_cursor() {
    cursor_hide_on_move();
    wait_click();
    cursor_show_on_move();
}

// The picture and its colours as they now stand, on the display and in the zoom view.
void show_picture() {
    show_palette();
    zoom_refresh();
}

void exchange_with_swap() {
    picture_swap_screen(swap_screen);
    show_picture();
}

}  // namespace

void pic_restore() {
    save_undo();
    if (!temp_goto(render_screen, temp_current_frame())) {
        // Deliberate: a frame that cannot be read leaves the picture as it was, rather than half
        // decoded, and the frame keeps its changes for the next write-back.
        restore_undo();
        show_picture();
        return;
    }
    show_picture();
    set_frame_dirty(false);
}

void pic_view() {
    wait_click_without_cursor();
}

void swap_view() {
    if (!swap_screen) return;
    exchange_with_swap();
    wait_click_without_cursor();
    exchange_with_swap();
}

}  // namespace kx
