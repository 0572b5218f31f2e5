// The main loop: every pass waits for one input event and hands it to the key table, the menus,
// the control panel or the current drawing tool.

#include <cstdio>

#include "base/messages.h"
#include "program/main_menu.h"
#include "program/program.h"
#include "program/autosave.h"
#include "base/settings.h"
#include "input/input.h"
#include "paint/brush.h"
#include "paint/tools.h"
#include "platform/platform.h"
#include "ui/view/history/history.h"
#include "ui/view/overlay.h"
#include "ui/view/zoom.h"
#include "ui/menus/pull_menu.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

void run_current_tool() {
    InputState& in = input_state();
    bool zoomed = zoom_is_on();
    if (zoomed) {
        in.in_tool = true;
        remap_pointer();
    }
    in.brush_image = brush_cursor_image();
    // Deliberate: a tool number beyond the table (from a damaged settings file) runs no tool.
    run_tool(settings.get(field::tool));
    in.brush_image = nullptr;
    in.in_tool = false;
}

bool pointer_in_menu_bar(const PullMenu* bar) {
    const InputState& in = input_state();
    return bar && in.screen_x >= bar->x && in.screen_x < bar->x + bar->w &&
           in.screen_y >= bar->y && in.screen_y < bar->y + bar->h;
}

void pointer_over_menus() {
    PullMenu* bar = shown_menu_bar();
    if (pointer_in_menu_bar(bar)) {
        update_disabled();
        if (pull_track(bar)) run_menu_choice();
    } else if (fresh_press(kButtonLeft) || fresh_press(kButtonRight)) {
        if (Button* panel = current_panel()) panel_click(panel);
    }
}

void pointer_over_picture() {
    if (fresh_press(kButtonRight)) {
        hide_menus();
        toggle_menus();
        show_menus();
    } else {
        run_current_tool();
    }
}

// Work from the host runs with the menus off, as a menu choice does.
void run_host_work() {
    hide_menus();
    run_host_requests();
    show_menus();
}

// Deliberate: a close request whose work could not be saved says so in a box and on standard
// error and ends with its own exit code, never with the code of a clean quit.
int leave_after_failed_close() {
    const char* line = "Your work could not be saved.";
    continue_box({line});
    std::fprintf(stderr, "%s\n", line);
    leave_unsaved();
    return kExitUnsaved;
}

}  // namespace

int main_loop() {
    while (!leaving()) {
        // A close request is answered once the program is back here, where no interaction
        // is half done: the input layer has already ended any open one with a right press.
        if (quit_requested()) {
            // The menus come off first, as they do around a confirmed quit, so that the frame
            // written back and the picture parked are the user's pixels, not the menus over them.
            hide_menus();
            if (save_and_leave()) break;
            return leave_after_failed_close();
        }
        if (host_request_waiting()) run_host_work();
        autosave_wait_input();
        if (quit_requested() || host_request_waiting()) continue;
        if (input_state().key_hit) {
            key_dispatch();
        } else if (pointer_in_menu_area()) {
            pointer_over_menus();
        } else {
            pointer_over_picture();
        }
        if (!leaving()) show_history_notice();
    }
    return kExitQuit;
}

}  // namespace kx
