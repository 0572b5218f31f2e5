#include "ui/panels/frames_panel.h"

#include <algorithm>
#include <array>

#include "base/settings.h"
#include "flic/frames/frames.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "ui/dialogs/arrows.h"
#include "ui/dialogs/slider.h"
#include "time/time_panel.h"
#include "ui/panels/control_panel.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/home.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

inline constexpr int kTop = 137;
inline constexpr int kMostSpeed = 120;
// The frame slider's arrow zones for right clicks: 10 pixels at the left, 11 at the right.
inline constexpr int kLeftZone = 10;
inline constexpr int kRightZone = 11;

// What the controls show, brought up to date from the flic as they are drawn.
int16_t shown_frame = 0;
int16_t shown_count = 1;
int16_t shown_speed = 0;
const Var16 kShownFrame{&shown_frame};
const Var16 kShownCount{&shown_count};
const Var16 kTimeSelect{field::time_select};

Button frames_root;

// Redraws the whole panel after an operation changed the flic under it.
void redraw_panel() {
    draw_panel(&frames_root);
}

template <bool (*op)()>
void run(Button*) {
    op();
    redraw_panel();
}
template <void (*op)()>
void ask(Button*) {
    op();
    redraw_panel();
}

bool play_until_stopped() {
    return frame_play(kPlayUntilStopped);
}
bool insert_one() {
    return frames_insert_here(1);
}

// ---- The frame slider -----------------------------------------------------------------------

void goto_shown_frame() {
    frame_goto(shown_frame);
}

SliderData frame_slider_data{
    .min = 0, .max = 0, .value = kShownFrame, .offset = 1, .on_change = goto_shown_frame};

void see_frame_slider(Button* b) {
    frame_slider_data.max = int16_t(std::max(temp_frames() - 1, 0));
    shown_frame = int16_t(temp_current_frame());
    see_slider(b);
}

void frame_slider_right(Button* b) {
    const int column = input_state().screen_x - b->x;
    if (column < kLeftZone) {
        frame_back_prompt();
    } else if (column > b->w - kRightZone) {
        frame_forward_prompt();
    } else {
        frame_jump_prompt();
    }
    redraw_panel();
}

// ---- The speed slider -----------------------------------------------------------------------

void set_speed() {
    temp_set_speed(uint16_t(shown_speed));
}

SliderData speed_slider_data{
    .min = 0, .max = kMostSpeed, .value = Var16{&shown_speed}, .on_change = set_speed};

// A speed from a flic made elsewhere may pass the slider's end; the slider shows its end then,
// and the speed changes only when the slider is moved.
void see_speed_slider(Button* b) {
    shown_speed = int16_t(std::min<int>(temp_speed(), kMostSpeed));
    see_slider(b);
}

// ---- The frame count ------------------------------------------------------------------------

void see_count(Button* b) {
    shown_count = int16_t(temp_frames());
    see_number(b);
}

// ---- Marks and segments ---------------------------------------------------------------------

// A letter is drawn selected while it is lit: its group variable is set to its own identity
// just before it is drawn.
int16_t lit_letter = -1;
const Var16 kLitLetter{&lit_letter};

template <bool (*lit)(int)>
void see_letter(Button* b) {
    lit_letter = lit(b->identity) ? b->identity : int16_t(-1);
    see_button(b);
}

void mark_click(Button* b) {
    mark_goto(b->identity);
    redraw_panel();
}
void mark_right_click(Button* b) {
    mark_set(b->identity);
    redraw_panel();
}
void segment_click(Button* b) {
    segment_recall(b->identity);
    redraw_panel();
}
void segment_right_click(Button* b) {
    segment_store(b->identity);
    redraw_panel();
}

// ---- The tree -------------------------------------------------------------------------------

void close_frames_click(Button*) {
    modal_close();
}

Button letter(int x, int y, const char* text, int identity, ButtonFn see, ButtonFn feel,
              ButtonFn right) {
    return Button{.x = int16_t(x),
                  .y = int16_t(y),
                  .w = 9,
                  .h = 8,
                  .label = text,
                  .see = see,
                  .feel = feel,
                  .group = &kLitLetter,
                  .identity = int16_t(identity),
                  .right_feel = right};
}

constexpr std::array<const char*, 4> kLetters = {"A", "B", "C", "D"};
constexpr int kRow1 = kTop + 3;
constexpr int kRow2 = kTop + 14;
constexpr int kRow3 = kTop + 25;  // the time-select segment controls
constexpr int kRow4 = kTop + 38;

std::array<Button, 4> segment_letters = [] {
    std::array<Button, 4> b{};
    for (int i = 0; i < 4; ++i)
        b[size_t(i)] = letter(90 + 11 * i, kRow2, kLetters[size_t(i)], i,
                              see_letter<segment_is_selected>, segment_click, segment_right_click);
    return b;
}();
std::array<Button, 4> mark_letters = [] {
    std::array<Button, 4> b{};
    for (int i = 0; i < 4; ++i)
        b[size_t(i)] = letter(171 + 11 * i, kRow2, kLetters[size_t(i)], i,
                              see_letter<mark_is_current>, mark_click, mark_right_click);
    return b;
}();

Button controls[] = {
    // The arrow keys, on a corner of the title, which takes the clicks there.
    {.x = 4, .y = kRow1, .feel = run<frame_prev>, .key = kKeyLeft},
    {.x = 4, .y = kRow1, .feel = run<frame_next>, .key = kKeyRight},
    {.x = 4,
     .y = kRow1,
     .w = 56,
     .h = 8,
     .label = "FRAMES",
     .see = see_title,
     .feel = home_drag,
     .right_feel = close_frames_click},
    {.x = 64,
     .y = kRow1,
     .w = 9,
     .h = 8,
     .data = const_cast<Icon*>(&kArrowUp),
     .see = see_framed_icon,
     .feel = run<frame_first>},
    {.x = 76,
     .y = kRow1,
     .w = 180,
     .h = 8,
     .data = &frame_slider_data,
     .see = see_frame_slider,
     .feel = feel_slider,
     .right_feel = frame_slider_right},
    {.x = 259,
     .y = kRow1,
     .w = 9,
     .h = 8,
     .data = const_cast<Icon*>(&kArrowDown),
     .see = see_framed_icon,
     .feel = run<play_until_stopped>},
    {.x = 271,
     .y = kRow1,
     .w = 9,
     .h = 8,
     .data = const_cast<Icon*>(&kArrowRight),
     .see = see_framed_icon,
     .feel = run<frame_last>},
    {.x = 284,
     .y = kRow1,
     .w = 31,
     .h = 8,
     .data = const_cast<Var16*>(&kShownCount),
     .see = see_count,
     .feel = ask<frames_count_prompt>,
     .right_feel = ask<frames_count_prompt>},
    {.x = 4,
     .y = kRow2,
     .w = 36,
     .h = 8,
     .label = "insert",
     .see = see_button,
     .feel = run<insert_one>,
     .right_feel = ask<frames_insert_prompt>},
    {.x = 44, .y = kRow2, .w = 44, .h = 8, .label = "SEGMENT", .see = see_label},
    {.x = 137, .y = kRow2, .w = 32, .h = 8, .label = "MARKS", .see = see_label},
    {.x = 217,
     .y = kRow2,
     .w = 16,
     .h = 8,
     .label = "*2",
     .see = see_button,
     .feel = run<[] { return frames_multiply(2); }>},
    {.x = 236,
     .y = kRow2,
     .w = 16,
     .h = 8,
     .label = "*3",
     .see = see_button,
     .feel = run<[] { return frames_multiply(3); }>},
    {.x = 255,
     .y = kRow2,
     .w = 16,
     .h = 8,
     .label = "*5",
     .see = see_button,
     .feel = run<[] { return frames_multiply(5); }>},
    {.x = 275,
     .y = kRow2,
     .w = 40,
     .h = 8,
     .label = "delete",
     .see = see_button,
     .feel = ask<frames_delete_one_prompt>,
     .right_feel = ask<frames_delete_prompt>},
    {.x = 4, .y = kRow4, .w = 64, .h = 8, .label = "PLAY SPEED", .see = see_label},
    {.x = 70,
     .y = kRow4,
     .w = 150,
     .h = 8,
     .data = &speed_slider_data,
     .see = see_speed_slider,
     .feel = feel_slider},
    {.x = 226,
     .y = kRow4,
     .w = 89,
     .h = 8,
     .label = "TIME SELECT",
     .see = see_button,
     .feel = feel_toggle,
     .group = &kTimeSelect,
     .identity = 1},
};

Button segment_container{.x = 4, .y = kRow3, .see = see_container};

// Chains the controls and the letters under the root, once.
void build_frames_tree() {
    if (frames_root.children) return;
    ChildList list{&frames_root};
    for (Button& b : controls) list.append(&b);
    // The time panel's segment strip, shared with it, on its own row.
    segment_container.children = time_segment_strip();
    list.append(&segment_container);
    for (Button& b : segment_letters) list.append(&b);
    for (Button& b : mark_letters) list.append(&b);
    frames_root.x = 0;
    frames_root.y = kTop;
    frames_root.w = 319;
    frames_root.h = 199 - kTop;
    frames_root.see = see_group;
}

}  // namespace

void frames_panel() {
    build_frames_tree();
    // Deliberate: a time-select flag read from a settings file is either on or off, so the
    // toggle shows what the flag does.
    if (settings.get(field::time_select) != 0) settings.set(field::time_select, 1);
    if (Button* control = control_panel()) panel_move(&frames_root, 0, control->y - frames_root.y);
    run_panel(&frames_root);
}

void frames_panel_segment_changed() {
    if (current_panel() == &frames_root) draw_panel(&frames_root);
}

void frames_menu() {
    frames_panel();
}

}  // namespace kx
