#include "ui/dialogs/scroll_list.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/lists.h"
#include "color/menu_colors.h"
#include "input/input.h"
#include "raster/pixel_ops.h"
#include "raster/screen.h"
#include "ui/dialogs/arrows.h"
#include "ui/text/menu_font.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menu_text.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

constexpr int kListLineHeight = 8;
constexpr int kSmallestKnob = 8;

ListState& state_of(const Button* b) {
    return *static_cast<ListState*>(b->data);
}

int last_top(const ListState& s) {
    return std::max(s.count - s.page, 0);
}

int knob_height_for(const ListState& s, int bar_height) {
    const int room = bar_height - 2;
    if (s.count == 0) return 0;
    if (s.count < s.page) return std::max(room, 0);
    const int height = std::max(room * s.page / s.count, kSmallestKnob);
    // Deliberate: a bar too short for the smallest knob (or with no room left to move it)
    // shows no knob, and dragging it never divides by a zero range.
    if (height > room || (s.count > s.page && height == room)) return 0;
    return height;
}

// The knob's place follows the top: its first row 1 at the start, its last row on the bar's
// last inner row at the end.
void place_knob(ListState& s) {
    const int r = s.count - s.page;
    int offset = 1;
    if (r > 0 && s.knob_height > 0) {
        const int k = s.scroll_bar->h - s.knob_height - 2;
        offset = (s.top * k + r / 2) / r + 1;
    }
    s.knob_offset = int16_t(offset);
}

void set_top(ListState& s, int top) {
    s.top = int16_t(std::clamp(top, 0, last_top(s)));
    place_knob(s);
}

void show(ListState& s) {
    if (s.redraw) {
        s.redraw(s);
    } else {
        list_refresh(s.scroll_bar, s.list_button);
    }
}

// The list a held button steps.
ListState* stepping_list = nullptr;

void page_down() {
    list_move_top(*stepping_list, stepping_list->top + stepping_list->page);
}
void page_up() {
    list_move_top(*stepping_list, stepping_list->top - stepping_list->page);
}
void line_down() {
    list_move_top(*stepping_list, stepping_list->top + 1);
}
void line_up() {
    list_move_top(*stepping_list, stepping_list->top - 1);
}

void hold(ListState& s, void (*step)()) {
    ListState* outer = stepping_list;
    stepping_list = &s;
    repeat_while_held(step);
    stepping_list = outer;
}

// The knob follows the pointer while the left button is held. A live drag shows the list at
// every change; otherwise only the bar is redrawn and the list is shown once at the end.
void drag_knob(ListState& s, bool live) {
    InputState& in = input_state();
    const int range = s.scroll_bar->h - s.knob_height - 2;
    if (range <= 0) return;
    const int start_y = in.screen_y;
    const int start_top = s.top;
    in.anchor_y = int16_t(start_y);
    while (in.buttons & kButtonLeft) {
        wait_input();
        if (!(in.buttons & kButtonLeft)) break;
        const int moved = in.screen_y - start_y;
        const int16_t before = s.top;
        set_top(s, start_top + (s.count * moved + range / 2) / range);
        if (s.top == before) continue;
        if (live) {
            show(s);
        } else {
            redraw(s.scroll_bar);
        }
    }
    if (!live) show(s);
}

void feel_bar(Button* b, bool live) {
    ListState& s = state_of(b);
    if (s.count <= s.page) return;
    const int y = input_state().screen_y;
    const int knob_top = b->y + s.knob_offset;
    if (y < knob_top) {
        hold(s, page_up);
    } else if (s.knob_height == 0 || y > knob_top + s.knob_height) {
        hold(s, page_down);
    } else {
        drag_knob(s, live);
    }
}

void invert_line(const Button* b, int line) {
    xor_rect(display_screen.pixels, b->x + 1, b->y + 2 + kListLineHeight * line, b->w - 2, 7,
             uint8_t(menu_color(0) ^ menu_color(2)));
}

// A push button's face with an arrow in place of a label.
void see_arrow_button(const Button* b, const Icon& icon) {
    uint8_t* buf = display_screen.pixels;
    fill_rect(buf, b->x + 1, b->y + 1, b->w - 1, b->h - 1, fill_colour(b));
    fill_rect(buf, b->x + 1, b->y, b->w - 1, 1, menu_color(1));
    fill_rect(buf, b->x + 1, b->y + b->h, b->w - 1, 1, menu_color(1));
    fill_rect(buf, b->x, b->y + 1, 1, b->h - 1, menu_color(1));
    fill_rect(buf, b->x + b->w, b->y + 1, 1, b->h - 1, menu_color(1));
    draw_arrow(icon, b->x, b->y, b->w, b->h, text_colour(b));
}

void feel_arrow(Button* b, void (*step)()) {
    draw_pressed(b);
    hold(state_of(b), step);
    redraw(b);
}

}  // namespace

void list_init(ListState& s, NameNode* list, Button* scroll_bar, Button* list_button, int page,
               ListRedrawFn redraw) {
    s.list = list;
    s.count = int16_t(list_length(list));
    s.page = int16_t(page);
    s.scroll_bar = scroll_bar;
    s.list_button = list_button;
    s.redraw = redraw;
    scroll_bar->data = &s;
    list_button->data = &s;
    s.knob_height = int16_t(knob_height_for(s, scroll_bar->h));
    set_top(s, s.top);
}

void list_move_top(ListState& s, int top) {
    const int16_t before = s.top;
    set_top(s, top);
    if (s.top != before) show(s);
}

void list_refresh(Button* scroll_bar, Button* list_button) {
    ListState& s = state_of(list_button);
    set_top(s, s.top);
    redraw(list_button);
    redraw(scroll_bar);
}

void see_list(Button* b) {
    const ListState& s = state_of(b);
    uint8_t* buf = display_screen.pixels;
    fill_rect(buf, b->x + 1, b->y + 1, b->w - 1, b->h - 1, menu_color(2));
    rect_outline(menu_color(1), b->x, b->y, b->x + b->w + 1, b->y + b->h + 1);
    const int x = b->x + (b->w % kMenuCharWidth) / 2 + 1;
    // Deliberate: names are cut at the list's right edge instead of running over its frame
    // and the controls beside it.
    const size_t fits = size_t(std::max(b->x + b->w - x, 0) / kMenuCharWidth);
    const NameNode* node = list_at(s.list, s.top);
    for (int line = 0; node && line < s.page; ++line, node = node->next) {
        std::string_view name(node->name);
        draw_menu_text(name.substr(0, fits), x, b->y + 2 + kListLineHeight * line, menu_color(0));
    }
}

void see_scroll_bar(Button* b) {
    const ListState& s = state_of(b);
    fill_rect(display_screen.pixels, b->x, b->y, b->w + 1, b->h + 1, menu_color(1));
    if (s.count > 0 && s.knob_height > 0) {
        fill_rect(display_screen.pixels, b->x + 1, b->y + s.knob_offset, b->w - 1,
                  s.knob_height + 1, menu_color(0));
    }
}

void feel_scroll_bar(Button* b) {
    feel_bar(b, true);
}
void feel_scroll_bar_deferred(Button* b) {
    feel_bar(b, false);
}

NameNode* list_pick(Button* b) {
    const ListState& s = state_of(b);
    const int line = (input_state().screen_y - b->y - 2) / kListLineHeight;
    // Deliberate: a press below the last line shown (on the frame) picks nothing rather than
    // a name that is not on the screen.
    if (line < 0 || line >= s.page) return nullptr;
    const int n = s.top + line;
    if (n >= s.count) return nullptr;
    invert_line(b, line);
    wait_release();
    invert_line(b, line);
    return list_at(s.list, n);
}

const char* list_pick_name(Button* b) {
    const NameNode* node = list_pick(b);
    return node ? node->name : nullptr;
}

void see_list_up(Button* b) {
    see_arrow_button(b, kArrowUp);
}
void see_list_down(Button* b) {
    see_arrow_button(b, kArrowDown);
}
void feel_list_up(Button* b) {
    feel_arrow(b, line_up);
}
void feel_list_down(Button* b) {
    feel_arrow(b, line_down);
}

}  // namespace kx
