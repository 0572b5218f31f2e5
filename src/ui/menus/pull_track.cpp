// The pull-down interaction: pointing at a title drops its box down, pointing at an item
// highlights it, a left click on the highlighted item chooses it.
#include "color/menu_colors.h"
#include "input/input.h"
#include "raster/pixel_ops.h"
#include "ui/menus/menu_internal.h"
#include "ui/menus/pull_menu.h"

namespace kx {
namespace {

using menu_detail::MenuRect;

// The box stays open while the pointer is this many rows below it.
constexpr int kBelowBoxRows = 8;

// A record drawn at an absolute place, with the pixels it covers.
struct Shown {
    PullMenu* menu = nullptr;
    int x = 0, y = 0;
    uint8_t* saved = nullptr;
    MenuRect rect() const { return MenuRect{x, y, menu->w, menu->h}; }
};

struct Tracking {
    Shown box;
    Shown highlight;
    int open_menu = -1;
    int highlighted = -1;
};

Tracking tracking;
MenuChoice choice;

enum class Ending {
    chosen,
    closed,     // the menu closed and the input that closed it is used up
    handed_on,  // a key, or the pointer left for the picture or the panel: the input is passed on
};

MenuRect rect_at(const PullMenu* m, int x, int y) {
    return MenuRect{x, y, m->w, m->h};
}

bool pointer_in(const MenuRect& r) {
    const InputState& in = input_state();
    return r.contains(in.screen_x, in.screen_y);
}

void remove_highlight() {
    if (tracking.highlight.menu) {
        menu_detail::restore_display_rect(tracking.highlight.rect(), tracking.highlight.saved);
    }
    tracking.highlight = Shown{};
    tracking.highlighted = -1;
}

void close_box() {
    remove_highlight();
    if (tracking.box.menu) {
        menu_close(tracking.box.menu, tracking.box.x, tracking.box.y, tracking.box.saved);
    }
    tracking.box = Shown{};
}

// The title under the pointer, with its number; null on none.
PullMenu* title_under_pointer(PullMenu* bar, int* index) {
    int i = 0;
    for (PullMenu* title = bar->children; title; title = title->next, ++i) {
        if (pointer_in(rect_at(title, bar->x + title->x, bar->y + title->y))) {
            *index = i;
            return title;
        }
    }
    return nullptr;
}

// Over the bar: the box of the title under the pointer drops down. False when it cannot be shown.
bool follow_titles(PullMenu* bar) {
    int index = -1;
    PullMenu* title = title_under_pointer(bar, &index);
    if (!title || index == tracking.open_menu) return true;
    close_box();
    if (PullMenu* box = title->children) {
        int x = bar->x + title->x + box->x, y = bar->y + title->y + box->y;
        uint8_t* saved = menu_open(box, x, y);
        if (!saved) return false;
        tracking.box = Shown{box, x, y, saved};
    }
    tracking.open_menu = index;
    return true;
}

// The item under the pointer inside the open box, with its number; null on none.
PullMenu* item_under_pointer(int* index) {
    int i = 0;
    for (PullMenu* item = tracking.box.menu->children; item; item = item->next, ++i) {
        if (pointer_in(rect_at(item, tracking.box.x + item->x, tracking.box.y + item->y))) {
            *index = i;
            return item;
        }
    }
    return nullptr;
}

// Over the open box: the item under the pointer is outlined in the accent colour. False when
// the pixels under the outline cannot be kept.
bool follow_items() {
    int index = -1;
    PullMenu* item = item_under_pointer(&index);
    if (index == tracking.highlighted) return true;
    remove_highlight();
    if (!item) return true;
    Shown shown{item, tracking.box.x + item->x, tracking.box.y + item->y, nullptr};
    shown.saved = menu_detail::save_display_rect(shown.rect());
    if (!shown.saved) return false;
    rect_outline(menu_color(4), shown.x, shown.y, shown.x + item->w, shown.y + item->h);
    tracking.highlight = shown;
    tracking.highlighted = index;
    return true;
}

// A left click on the highlighted item: it is chosen unless it is disabled or a separator; the
// menu closes either way once the button is let go.
Ending click_on_highlight() {
    PullMenu* item = tracking.highlight.menu;
    bool chosen = !item->disabled && !menu_detail::is_separator(item);
    if (chosen) menu_detail::store_choice(tracking.open_menu, tracking.highlighted);
    wait_release();
    return chosen ? Ending::chosen : Ending::closed;
}

Ending track(PullMenu* bar) {
    const InputState& in = input_state();
    const MenuRect bar_rect = rect_at(bar, bar->x, bar->y);
    for (;;) {
        wait_input();
        if (in.key_hit) return Ending::handed_on;
        bool over_bar = pointer_in(bar_rect);
        if (!over_bar) {
            if (!tracking.box.menu) return Ending::handed_on;
            MenuRect reach = tracking.box.rect();
            reach.h += kBelowBoxRows;
            if (!pointer_in(reach)) return Ending::handed_on;
        }
        // Deliberate: a right press over the menus closes them without a choice, so that a close
        // request (which arrives as a right press) never leaves the pointer tracked for ever.
        if (fresh_press(kButtonRight)) return Ending::closed;
        if (over_bar) {
            if (!follow_titles(bar)) return Ending::closed;
            continue;
        }
        if (!follow_items()) return Ending::closed;
        if (fresh_press(kButtonLeft) && tracking.highlight.menu &&
            pointer_in(tracking.highlight.rect())) {
            return click_on_highlight();
        }
    }
}

}  // namespace

namespace menu_detail {
void store_choice(int menu, int item) {
    choice = MenuChoice{menu, item};
}
void clear_choice() {
    choice = MenuChoice{};
}
}  // namespace menu_detail

MenuChoice pull_choice() {
    return choice;
}

bool pull_track(PullMenu* bar) {
    if (!bar) return false;
    // The poll that brought the pointer onto the bar is looked at again first.
    skip_next_poll();
    tracking = Tracking{};
    menu_detail::clear_choice();
    Ending ending = track(bar);
    close_box();
    tracking = Tracking{};
    // What ended the menu is seen again by the main loop's next wait: a key goes to the key
    // table, a click outside to the panel or the tool.
    if (ending == Ending::handed_on) skip_next_poll();
    return ending == Ending::chosen;
}

}  // namespace kx
