#include "ui/widgets/home.h"

#include <algorithm>

#include "base/memory.h"
#include "input/input.h"
#include "platform/platform.h"
#include "ui/menus/pull_menu.h"
#include "ui/view/rubber.h"
#include "ui/view/zoom.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"
#include "ui/widgets/saved_rows.h"

namespace kx {
namespace {

constexpr int kDragPolls = 4;  // polls between two redraws of the outline

// The highest row the panel may start at: below the menu bar, which comes back over it.
int top_limit() {
    const PullMenu* bar = shown_menu_bar();
    return bar ? bar->y + bar->h : 0;
}

int clamped_row(int wanted, const Button* panel) {
    wanted = std::min(wanted, kDisplayHeight - 1 - panel->h);
    return std::max(wanted, top_limit());
}

// Follows the pointer with the outline from row y; true when a left press placed it, with the
// outline's row in *y. The block keeps the rows under the outline while it is drawn.
bool follow_with_outline(const Button* panel, int* y) {
    const int rows = panel->h + 1;
    const int start_y = *y;
    const int pointer_start = input_state().screen_y;
    uint8_t* under = save_display_rows(*y, rows);
    if (!under) return false;
    bool placed = false;
    for (;;) {
        draw_box_outline(panel->x, *y, panel->x + panel->w, *y + panel->h, dash_plot);
        advance_dash_phase();
        poll_until_change(kDragPolls);
        if (fresh_press(kButtonLeft) || fresh_press(kButtonRight)) {
            placed = fresh_press(kButtonLeft);
            break;
        }
        restore_display_rows(under, *y, rows);
        *y = clamped_row(start_y + input_state().screen_y - pointer_start, panel);
        read_display_rows(under, *y, rows);
    }
    restore_display_rows(under, *y, rows);
    mem_free(under);
    return placed;
}

}  // namespace

void home_drag(Button*) {
    Button* panel = current_panel();
    if (!panel) return;
    hide_menus();
    zoom_suspend();
    int y = panel->y;
    if (follow_with_outline(panel, &y)) tree_move(panel, 0, y - panel->y);
    zoom_resume();
    show_menus();
}

void home_to_corner(Button*) {
    Button* panel = current_panel();
    if (!panel) return;
    hide_menus();
    tree_move(panel, kDisplayWidth - 1 - (panel->x + panel->w),
              kDisplayHeight - 1 - (panel->y + panel->h));
    show_menus();
}

}  // namespace kx
