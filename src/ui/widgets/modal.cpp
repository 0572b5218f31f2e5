// The modal loop that dialogs are built on: a panel takes the clicks and keys until a button
// ends it, space is pressed or a right press falls outside every button.
#include "input/input.h"
#include "platform/platform.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

bool end_flag = false;
int result = 1;

// One click or key given to the panel; false when a right press hit nothing, which cancels.
bool dispatch_to(Button* panel, bool hide_around) {
    // The handler may poll, so what the press was is taken first.
    const bool press = fresh_press(kButtonLeft) || fresh_press(kButtonRight);
    const bool right = fresh_press(kButtonRight);
    if (!press && !input_state().key_hit) return true;
    if (hide_around) hide_menus();
    const bool hit = press ? panel_click(panel) : panel_key(panel);
    if (hide_around) show_menus();
    return !(press && right && !hit);
}

}  // namespace

int run_modal(Button* panel, void (*wait)(), const ModalStart* start, bool show,
              bool hide_around_clicks) {
    const bool outer_end = end_flag;
    // Deliberate: the result is kept for the loop outside too, so that a nested dialog that
    // was cancelled does not turn the outer one's later close into a cancel.
    const int outer_result = result;
    Button* outer_panel = current_panel();
    PullMenu* outer_bar = shown_menu_bar();
    result = 1;
    end_flag = false;
    // Deliberate: the panel is shown whatever the depth of hide_menus it is entered at, and
    // whatever menus are drawn: they come off for it and go back afterwards.
    MenusShownState outer_menus;
    if (show) outer_menus = menus_take_off();
    set_current_panel(panel);
    set_shown_menu_bar(nullptr);  // no pull-down menus during a modal panel

    if (show) show_menus();
    if (start && start->handler) start->handler(start->button);
    while (!end_flag) {
        (wait ? wait : wait_click)();
        // Deliberate: a close request ends the dialog as a cancel, even when the pointer sits
        // on a button that takes right presses and would otherwise keep the loop going.
        if (quit_requested() || !dispatch_to(panel, hide_around_clicks)) {
            result = 0;
            break;
        }
    }
    if (show) hide_menus();

    set_shown_menu_bar(outer_bar);
    set_current_panel(outer_panel);
    if (show) menus_put_back(outer_menus);
    const int answer = result;
    result = outer_result;
    end_flag = outer_end;
    return answer;
}

int run_panel(Button* panel) {
    return run_modal(panel, wait_click, nullptr, true, false);
}

void modal_close() {
    end_flag = true;
}

void modal_cancel() {
    end_flag = true;
    result = 0;
}

bool modal_ending() {
    return end_flag;
}
void set_modal_ending(bool ending) {
    end_flag = ending;
}

}  // namespace kx
