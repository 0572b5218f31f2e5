/*
 * Keeps track of which menu bar and panel belong on the display and draws or erases them as a
 * pair. show_menus and hide_menus move a signed count, and only the step between 0 and 1 draws or
 * erases; `drawn` remembers what was put up and the blocks holding the picture under it. The
 * overlay is told of those blocks after each drawing and erasing, and is rebuilt at every bracket
 * call. Bar and panel pointers may change while the menus are up, since erasing works from
 * `drawn`.
 */
#include "ui/widgets/menus_shown.h"

#include "color/menu_colors.h"
#include "ui/menus/pull_menu.h"
#include "ui/view/overlay.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

PullMenu* program_bar = nullptr;
Button* program_panel = nullptr;
PullMenu* shown_bar = nullptr;
// The menus are on while the program's bar and control panel are attached; space and a right
// click on the picture switch them. The count of the bracket is independent of that.
bool menus_on = true;
// May go below zero. From 1, two hides give 0 (erased) and -1; the first show returns to 0 without
// drawing, and the second reaches 1 and draws.
int16_t depth = 0;

// What the outermost show_menus drew, so that hide_menus takes off exactly that even when the
// pointers changed in between.
struct Drawn {
    bool on = false;
    PullMenu* bar = nullptr;
    int16_t bar_x = 0, bar_y = 0;
    uint8_t* bar_block = nullptr;
    Button* panel = nullptr;
    uint8_t* panel_block = nullptr;
};
Drawn drawn;

void tell_overlay() {
    DrawnMenus m;
    if (drawn.bar_block) {
        m.bar_block = drawn.bar_block;
        m.bar_y = drawn.bar_y;
        m.bar_h = drawn.bar->h;
    }
    if (drawn.panel_block) {
        m.panel_block = drawn.panel_block;
        // Read from the panel itself, as panel_hide does too, so a drawn panel must not be moved;
        // hide it first, as home_drag does.
        m.panel_y = drawn.panel->y;
        m.panel_h = drawn.panel->h;
    }
    set_drawn_menus(m);
}

void draw_menus() {
    drawn = Drawn{};
    // Set even when there is neither bar nor panel, so the matching hide still restores the
    // picture colours.
    drawn.on = true;
    if (shown_bar) {
        load_menu_colors();
        drawn.bar = shown_bar;
        drawn.bar_x = shown_bar->x;
        drawn.bar_y = shown_bar->y;
        drawn.bar_block = menu_open(shown_bar, shown_bar->x, shown_bar->y);
    }
    if (Button* panel = current_panel()) {
        drawn.panel = panel;
        drawn.panel_block = panel_show(panel);
    }
    tell_overlay();
}

void erase_menus() {
    // The reverse of the drawing order: the panel's block was saved with the bar already up, so it
    // must go back before the bar's.
    if (drawn.panel) panel_hide(drawn.panel, drawn.panel_block);
    if (drawn.bar) menu_close(drawn.bar, drawn.bar_x, drawn.bar_y, drawn.bar_block);
    drawn = Drawn{};
    restore_picture_colors();
    tell_overlay();
}

}  // namespace

void set_program_menus(PullMenu* bar, Button* control_panel) {
    program_bar = bar;
    program_panel = control_panel;
    // While toggled off, the pointers are only remembered; toggle_menus attaches them later.
    if (menus_on) {
        shown_bar = bar;
        set_current_panel(control_panel);
    }
}
PullMenu* program_menu_bar() {
    return program_bar;
}
Button* program_control_panel() {
    return program_panel;
}

PullMenu* shown_menu_bar() {
    return shown_bar;
}
void set_shown_menu_bar(PullMenu* bar) {
    shown_bar = bar;
}

void show_menus() {
    if (depth++ == 0 && !drawn.on) draw_menus();
    rebuild_overlay();
    zoom_refresh();
}

void hide_menus() {
    if (depth-- == 1 && drawn.on) erase_menus();
    rebuild_overlay();
    zoom_refresh();
}

int menus_shown_depth() {
    return depth;
}
void set_menus_shown_depth(int d) {
    depth = int16_t(d);
}
bool menus_drawn() {
    return drawn.on;
}

MenusShownState menus_take_off() {
    const MenusShownState state{depth, drawn.on};
    if (drawn.on) {
        // A count of 1 makes hide_menus take its erasing branch whatever the real depth was.
        depth = 1;
        hide_menus();
    }
    depth = 0;
    return state;
}

void menus_put_back(const MenusShownState& state) {
    // Starting from 0 makes show_menus draw. A state of depth 2, drawn, goes 0, 1 and then 2 by
    // the assignment below.
    depth = 0;
    if (state.drawn) show_menus();
    depth = int16_t(state.depth);
}

void toggle_menus() {
    // Only pointers change here; the display follows at the next outermost show_menus.
    menus_on = !menus_on;
    shown_bar = menus_on ? program_bar : nullptr;
    set_current_panel(menus_on ? program_panel : nullptr);
}

bool menus_toggled_on() {
    return menus_on;
}

}  // namespace kx
