// The secondary main loop of the full-screen menus: their panel and the menu bar take the input
// as the control panel and the bar do in the main loop, the chosen items go to the caller.
#include "ui/widgets/panel_loop.h"

#include "input/input.h"
#include "platform/platform.h"
#include "ui/menus/pull_menu.h"
#include "ui/view/overlay.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

void run_item(MenuItemFn item) {
    hide_menus();
    const MenuChoice choice = pull_choice();
    if (item) item(choice.menu, choice.item);
    show_menus();
}

bool ends_the_loop(uint16_t key) {
    switch (key & 0xFF) {
        case ' ':
        case 'q':
        case 'Q':
        case 'x':
        case 'X':
            return true;
        default:
            return false;
    }
}

// Menu letters, then the panel's key equivalents; false when the key ends the loop.
bool take_key(MenuItemFn item) {
    const uint16_t key = input_state().key;
    if (PullMenu* bar = shown_menu_bar()) {
        const int taken = menu_by_key(bar, key);
        if (taken == 1) run_item(item);
        if (taken != 0) return true;
    }
    if (panel_key(current_panel())) return true;
    return !ends_the_loop(key);
}

bool pointer_in_bar(const PullMenu* bar) {
    const InputState& in = input_state();
    return in.screen_x >= bar->x && in.screen_x < bar->x + bar->w && in.screen_y >= bar->y &&
           in.screen_y < bar->y + bar->h;
}

void take_menu_pointer(MenuItemFn item) {
    PullMenu* bar = shown_menu_bar();
    if (bar && pointer_in_bar(bar)) {
        if (pull_track(bar)) run_item(item);
    } else if (fresh_press(kButtonLeft) || fresh_press(kButtonRight)) {
        panel_click(current_panel());
    }
}

// False when a right press on the picture ends the loop.
bool take_picture_pointer(PictureClickFn picture_click) {
    if (fresh_press(kButtonRight)) return false;
    if (fresh_press(kButtonLeft) && picture_click) picture_click();
    return true;
}

}  // namespace

void panel_loop(MenuItemFn item, PictureClickFn picture_click) {
    const bool outer_end = modal_ending();
    // Deliberate: the end flag starts clear, so that a flag left set by an earlier dialog or
    // by a space typed at the control panel does not end the loop before it has begun.
    set_modal_ending(false);
    while (!modal_ending()) {
        wait_input();
        // Deliberate: a close request ends the loop, whatever the pointer is over.
        if (quit_requested()) break;
        bool going_on = true;
        if (input_state().key_hit) {
            going_on = take_key(item);
        } else if (pointer_in_menu_area()) {
            take_menu_pointer(item);
        } else {
            going_on = take_picture_pointer(picture_click);
        }
        if (!going_on) break;
    }
    set_modal_ending(outer_end);
}

}  // namespace kx
