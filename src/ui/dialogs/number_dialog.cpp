/*
 * Runs a modal panel in which a slider and a text field edit one working value. Moving the slider
 * rewrites the field's text, and leaving the field parses its text back into the working value and
 * redraws the slider. The handlers find the dialog through open_dialog, which is set for the
 * length of the modal loop. The caller's number is written only when the loop returns a nonzero
 * result.
 */
#include "ui/dialogs/number_dialog.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "color/menu_colors.h"
#include "input/input.h"
#include "raster/screen.h"
#include "ui/dialogs/slider.h"
#include "ui/dialogs/text_field.h"
#include "ui/text/font.h"
#include "ui/text/text_layout.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

constexpr int kDigits = 6;  // "-32768"

// The panel as laid out at (80, 70); it is moved to the pointer before it is shown.
struct NumberDialog {
    Button root, prompt, slider, field, ok, cancel;
    int16_t working = 0;
    // Points into this same object, as the buttons and the text field also do once built, so the
    // dialog must not be copied or moved.
    Var16 working_var{&working};
    SliderData slider_data;
    // One place more than kDigits, for the terminating null.
    std::array<char, kDigits + 1> digits{};
    TextField text;
    std::string prompt_text;
};

// The dialog whose slider is moving (its change handler takes no arguments).
NumberDialog* open_dialog = nullptr;

Button make_button(int x, int y, int w, int h, ButtonFn see, ButtonFn feel) {
    Button b;
    b.x = int16_t(x);
    b.y = int16_t(y);
    b.w = int16_t(w);
    b.h = int16_t(h);
    b.see = see;
    b.feel = feel;
    return b;
}

// The prompt, word-wrapped into the button less a 2-pixel margin.
void see_prompt(Button* b) {
    draw_text_box(display_screen, system_font(), b->label, b->x + 2, b->y + 2, b->w - 3, b->h - 3,
                  menu_color(1), plot_on_screen, 0, kJustifyLeft);
}

void answer_ok(Button*) {
    modal_close();
}
void answer_cancel(Button*) {
    modal_cancel();
}

void show_working_value(NumberDialog& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(d.working));
    text_field_set(text, &d.field);
    redraw(&d.field);
}

void slider_moved() {
    show_working_value(*open_dialog);
}

// Editing the field: the text becomes the working value however editing ends, and Enter
// answers the dialog as "ok" does.
void edit_number_field(Button* b) {
    NumberDialog& d = *open_dialog;
    const int entered = edit_text_field(b);
    // Parsed before the dialog can close, so Enter answers with the text just typed. An emptied
    // field gives 0.
    d.working = parse_number(d.digits.data());
    redraw(&d.slider);
    if (entered) modal_close();
}

void build_number_dialog(NumberDialog& d, const std::string& prompt, int16_t value, int16_t min,
                         int16_t max) {
    d.working = value;
    // The label needs a string that lasts as long as the panel, so the capitals are made in the
    // dialog's own copy and the caller's prompt is left alone.
    d.prompt_text = prompt;
    for (char& ch : d.prompt_text) {
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    }
    d.root = make_button(80, 70, 160, 60, see_group, nullptr);
    d.prompt = make_button(84, 73, 153, 19, see_prompt, nullptr);
    d.prompt.label = d.prompt_text.c_str();
    d.slider = make_button(87, 96, 145, 10, see_slider, feel_slider);
    d.slider_data = SliderData{min, max, d.working_var, 0, slider_moved};
    d.slider.data = &d.slider_data;
    d.field = make_button(87, 112, 42, 12, see_text_field, edit_number_field);
    d.text = TextField{3, 2, kDigits, kDigits, 0, d.digits.data(), nullptr, 0, 0};
    d.field.data = &d.text;
    d.ok = make_button(143, 112, 34, 12, see_rounded, answer_ok);
    d.ok.label = "ok";
    d.cancel = make_button(190, 112, 42, 12, see_rounded, answer_cancel);
    d.cancel.label = "cancel";
    d.root.children = &d.prompt;
    d.prompt.next = &d.slider;
    d.slider.next = &d.field;
    d.field.next = &d.ok;
    d.ok.next = &d.cancel;

    char text[16];
    std::snprintf(text, sizeof text, "%d", int(value));
    text_field_set(text, &d.field);
    const InputState& in = input_state();
    // The laid-out panel has its centre at (160, 100), so the move is the pointer's distance from
    // there: a pointer at (200, 120) asks for 40 right and 20 down.
    panel_move(&d.root, in.screen_x - (80 + 160 / 2), in.screen_y - (70 + 60 / 2));
}

}  // namespace

int16_t parse_number(const char* text) {
    int sign = 1;
    // The sign is compared before the pointer steps past it, and only one sign is taken: "--5"
    // stops at the second and gives 0.
    if (*text == '-' || *text == '+') sign = *text++ == '-' ? -1 : 1;
    int magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // Deliberate: a typed number beyond 16 bits saturates instead of wrapping around.
        magnitude = std::min(magnitude * 10 + (*text - '0'), 32768);
    }
    // The magnitude may reach 32768 so that "-32768" comes out exactly; "40000" is first held at
    // 32768 and then clamped here to 32767.
    return int16_t(std::clamp(sign * magnitude, -32768, 32767));
}

namespace dialog {

bool ask_number(const std::string& prompt, int16_t* value, int16_t min, int16_t max) {
    NumberDialog d;
    build_number_dialog(d, prompt, *value, min, max);
    // Kept so that a dialog opened while another is up hands open_dialog back to it. The new
    // pointer must be in place before run_modal, since the slider and field handlers dereference
    // it unchecked.
    NumberDialog* outer = open_dialog;
    open_dialog = &d;
    const ModalStart start{edit_number_field, &d.field};
    const int result = run_modal(&d.root, wait_click, &start, true, false);
    open_dialog = outer;
    if (result) *value = d.working;
    return result != 0;
}

}  // namespace dialog
}  // namespace kx
