/*
 * Runs a panel with a scrolling list of names beside the help and options of one entry.
 * run_choice_panel stores the caller's spec, links the names into list nodes, lays out the first
 * entry's options and then runs the panel. A click in the list makes an entry current through the
 * spec, lays out its options and redraws both boxes. The handlers share the spec and the shown
 * position as file state, so the panel cannot be nested in itself.
 */
#include "ui/panels/choice_panel.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "base/lists.h"
#include "color/menu_colors.h"
#include "raster/screen.h"
#include "ui/dialogs/scroll_list.h"
#include "ui/dialogs/slider.h"
#include "ui/text/menu_font.h"
#include "ui/text/text_layout.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/menus_shown.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

inline constexpr int kRowHeight = 12;
inline constexpr int kInset = 3;

// Points at the caller's own ChoiceSpec, not a copy, and is null except while run_choice_panel is
// at work. The drawing and list handlers follow it without a check.
const ChoiceSpec* spec = nullptr;
int shown = 0;
std::array<NameNode, kChoiceNames> names{};
ListState list_state{};

void see_help(Button* b);
void pick_click(Button* b);
void close_click(Button*) {
    modal_close();
}

Button options_box{.x = 116, .y = 164, .w = 199, .h = 31, .see = see_group};
Button help_box{.next = &options_box, .x = 116, .y = 113, .w = 199, .h = 48, .see = see_help};
Button scroll_bar{.next = &help_box,
                  .x = 104,
                  .y = 113,
                  .w = 8,
                  .h = 82,
                  .see = see_scroll_bar,
                  .feel = feel_scroll_bar};
Button list_button{
    .next = &scroll_bar, .x = 4, .y = 113, .w = 98, .h = 82, .see = see_list, .feel = pick_click};
Button close_button{.next = &list_button,
                    .x = 277,
                    .y = 102,
                    .w = 38,
                    .h = 8,
                    .label = "CLOSE",
                    .see = see_button,
                    .feel = close_click};
Button title{.next = &close_button, .x = 4, .y = 102, .w = 160, .h = 8, .see = see_title};
Button root{.children = &title, .x = 0, .y = 100, .w = 319, .h = 99, .see = see_group};

void draw_name(int x, int y, const char* name) {
    std::string text = name;
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    draw_menu_font(display_screen.pixels, x, y, text, menu_color(4), -1);
}

// The name of the one shown on the help box's first line, its help text wrapped below.
void see_help(Button* b) {
    see_group(b);
    draw_name(b->x + 3, b->y + 2, spec->name(shown));
    draw_text_box(display_screen, system_font(), spec->help(shown), b->x + 3, b->y + 11, b->w - 5,
                  b->h - 12, menu_color(0), plot_on_screen, 0, kJustifyLeft);
}

// A slider is told by its draw handler, so one drawn through another function would be laid out as
// an ordinary control.
bool fills_row(const Button* b) {
    return b->see == see_slider;
}

// Controls flow left to right in rows; a slider takes the rest of its row.
void lay_out_options(std::span<Button* const> controls) {
    int left = options_box.x + kInset, right = options_box.x + options_box.w - kInset;
    int x = left, y = options_box.y + kInset;
    Button* previous = nullptr;
    options_box.children = nullptr;
    for (Button* control : controls) {
        if (fills_row(control)) {
            control->w = int16_t(right - x);
            control->h = 10;
        } else {
            int width = control->label ? 6 * int(std::strlen(control->label)) + 5 : 10;
            // With the box at x 116 and 199 wide, left is 119 and right is 312. A five-letter
            // label is 35 wide, so the next control starts at 157. The x > left test keeps a
            // control wider than a row from leaving an empty row above it.
            if (x + width > right && x > left) {
                x = left;
                y += kRowHeight;
            }
            control->w = int16_t(width);
            control->h = 8;
        }
        control->x = int16_t(x);
        control->y = int16_t(y);
        // A control may still be linked from an earlier layout, so its old sibling is cut first.
        control->next = nullptr;
        if (previous) {
            previous->next = control;
        } else {
            options_box.children = control;
        }
        previous = control;
        if (fills_row(control)) {
            x = left;
            y += kRowHeight;
        } else {
            x += control->w + 3;
        }
    }
}

void show(int position) {
    shown = position;
    lay_out_options(spec->options(position));
}

void pick_click(Button* b) {
    NameNode* node = list_pick(b);
    if (!node) return;
    int position = list_index(names.data(), node);
    // choose runs before show, so the options are asked for once the entry has been made current.
    spec->choose(position);
    show(position);
    redraw(&help_box);
    redraw_choice_options();
}

// count must not exceed kChoiceNames, the number of nodes in names. The last node's null ends the
// list.
void link_names() {
    for (int i = 0; i < spec->count; ++i) {
        names[size_t(i)].name = spec->name(i);
        names[size_t(i)].next = i + 1 < spec->count ? &names[size_t(i + 1)] : nullptr;
    }
}

}  // namespace

void run_choice_panel(const ChoiceSpec& choice, int first_shown) {
    spec = &choice;
    link_names();
    title.label = choice.title;
    // The clamp needs count to be at least 1.
    show(std::clamp(first_shown, 0, choice.count - 1));
    int page = list_lines(list_button.h);
    // Puts the shown entry about mid-page: with 10 lines, entry 12 gives a top of 7 and entry 3
    // gives 0.
    list_state.top = int16_t(std::max(0, shown - page / 2));
    list_init(list_state, names.data(), &scroll_bar, &list_button, page, nullptr);
    run_panel(&root);
    spec = nullptr;
}

void redraw_choice_options() {
    if (spec) draw_panel(&options_box);
}

Button* choice_panel_root() {
    return spec ? &root : nullptr;
}
// Keeps its last value after the panel closes, as shown is not reset.
int choice_panel_shown() {
    return shown;
}

}  // namespace kx
