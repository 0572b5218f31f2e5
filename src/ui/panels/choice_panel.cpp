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

inline constexpr int kInset = 3;     // from the box's sides
inline constexpr int kTopInset = 2;  // from the box's top
inline constexpr int kGap = 3;       // between two controls of a row
inline constexpr int kRowGap = 1;    // between two rows
inline constexpr int kButtonHeight = 8;
inline constexpr int kSliderHeight = 10;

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

// The options take three rows of sliders or buttons; the help box above keeps its four lines.
Button options_box{.x = 116, .y = 159, .w = 199, .h = 36, .see = see_group};
Button help_box{.next = &options_box, .x = 116, .y = 113, .w = 199, .h = 43, .see = see_help};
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
Button choice_root{.children = &title, .x = 0, .y = 100, .w = 319, .h = 99, .see = see_group};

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

bool is_slider(const Button* b) {
    return b->feel == feel_slider;
}
// A plain slider takes the rest of its row; a short one keeps its width.
bool fills_row(const Button* b) {
    return b->see == see_slider;
}

// The width a control takes in its row (a slider that fills the row, at least a short one's).
int control_width(const Button* b) {
    if (is_slider(b)) return kShortSliderWidth;
    return b->label ? 6 * int(std::strlen(b->label)) + 5 : 10;
}

bool names_a_slider(std::span<Button* const> controls, size_t i) {
    return controls[i]->see == see_label && i + 1 < controls.size() && is_slider(controls[i + 1]);
}

// The width a control needs where it starts: a label keeps the control it names beside it.
int width_kept_together(std::span<Button* const> controls, size_t i) {
    const Button* b = controls[i];
    int width = control_width(b);
    if (b->see == see_label && i + 1 < controls.size())
        width += kGap + control_width(controls[i + 1]);
    return width;
}

// Controls flow left to right in rows, each row as high as its tallest control; a plain slider
// takes the rest of its row. Every tool's and ink's options fit the box this way.
void lay_out_options(std::span<Button* const> controls) {
    const int left = options_box.x + kInset, right = options_box.x + options_box.w - kInset;
    int x = left, y = options_box.y + kTopInset;
    int row_height = 0;
    ChildList list{&options_box};
    options_box.children = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        Button* control = controls[i];
        if (x > left && x + width_kept_together(controls, i) > right) {
            x = left;
            y += row_height + kRowGap;
            row_height = 0;
        }
        control->w = int16_t(fills_row(control) ? right - x : control_width(control));
        // A slider's label is as high, so that its text is level with the slider's value.
        const bool slider_high = is_slider(control) || names_a_slider(controls, i);
        control->h = int16_t(slider_high ? kSliderHeight : kButtonHeight);
        control->x = int16_t(x);
        control->y = int16_t(y);
        control->next = nullptr;
        list.append(control);
        row_height = std::max(row_height, control->h + 1);
        x += control->w + kGap;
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

void see_short_slider(Button* b) {
    see_slider(b);
}

void run_choice_panel(const ChoiceSpec& choice, int first_shown) {
    spec = &choice;
    link_names();
    title.label = choice.title;
    show(std::clamp(first_shown, 0, choice.count - 1));
    int page = list_lines(list_button.h);
    list_state.top = int16_t(std::max(0, shown - page / 2));
    list_init(list_state, names.data(), &scroll_bar, &list_button, page, nullptr);
    run_panel(&choice_root);
    spec = nullptr;
}

void redraw_choice_options() {
    if (spec) draw_panel(&options_box);
}

Button* choice_panel_root() {
    return spec ? &choice_root : nullptr;
}
int choice_panel_shown() {
    return shown;
}

}  // namespace kx
