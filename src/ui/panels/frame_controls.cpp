/*
 * Builds one chain of five linked buttons that step through the flic's frames, play it and show
 * the current frame number. A click, or the key of the four buttons that have one, runs a small
 * handler that passes the request to the frame functions. The number button and a right click on
 * any of the five open the FRAMES panel instead. The buttons are shared objects, so a change to
 * one shows in every panel that hangs the chain under a container.
 */
#include "ui/panels/frame_controls.h"

#include <array>

#include "base/settings.h"
#include "flic/frames/frames.h"
#include "input/input.h"
#include "ui/panels/frames_panel.h"
#include "ui/widgets/handlers.h"

namespace kx {
namespace {

// 7 by 5 one-bit pictures, the leftmost pixel in the top bit.
constexpr std::array<uint8_t, 5> kFirstBits = {0x84, 0x8C, 0x9C, 0x8C, 0x84};  // bar, point left
// In the middle row 0x38 sets pixels 2, 3 and 4, while the outer rows set only pixel 4, so the
// point faces left.
constexpr std::array<uint8_t, 5> kPreviousBits = {0x08, 0x18, 0x38, 0x18, 0x08};
constexpr std::array<uint8_t, 5> kNextBits = {0x20, 0x30, 0x38, 0x30, 0x20};
constexpr std::array<uint8_t, 5> kPlayBits = {0x40, 0x60, 0x70, 0x60, 0x40};  // a solid point

// The icon keeps a pointer to the bits, so the arrays must have static storage. The hot spot (3,
// 2) is the centre of the 7 by 5 picture.
constexpr Icon arrow_icon(const std::array<uint8_t, 5>& bits) {
    return Icon{.bits = bits.data(), .width = 7, .height = 5, .hot_x = 3, .hot_y = 2};
}
Icon first_icon = arrow_icon(kFirstBits);
Icon previous_icon = arrow_icon(kPreviousBits);
Icon next_icon = arrow_icon(kNextBits);
Icon play_icon = arrow_icon(kPlayBits);

void first_frame(Button*) {
    frame_first();
}
void previous_frame(Button*) {
    frame_prev();
}
void next_frame(Button*) {
    frame_next();
}
// The row keeps five controls: the fifth plays, as the down arrow key does, and the last frame
// is one click away in the FRAMES panel, which a right click on any control opens.
void play(Button*) {
    frame_play(kPlayUntilStopped);
}
void open_frames_panel(Button*) {
    frames_menu();
}

// Bound to the settings field itself, so no copy has to be kept up to date. The field counts from
// 0 and the button draws it plus one: 0 shows as 1.
Var16 current_frame{field::current_frame};

// The buttons are defined from last to first because each takes the address of the one that
// follows it. This one ends the chain with no `next`.
Button play_button{.x = 63,
                   .y = 0,
                   .w = 9,
                   .h = 7,
                   .data = &play_icon,
                   .see = see_framed_icon,
                   .feel = play,
                   .key = kKeyDown,
                   .right_feel = open_frames_panel};
Button next_button{.next = &play_button,
                   .x = 52,
                   .y = 0,
                   .w = 9,
                   .h = 7,
                   .data = &next_icon,
                   .see = see_framed_icon,
                   .feel = next_frame,
                   .key = kKeyRight,
                   .right_feel = open_frames_panel};
Button number_button{.next = &next_button,
                     .x = 24,
                     .y = 0,
                     .w = 26,
                     .h = 7,
                     .data = &current_frame,
                     .see = see_value_plus_one,
                     .feel = open_frames_panel,
                     .right_feel = open_frames_panel};
Button previous_button{.next = &number_button,
                       .x = 12,
                       .y = 0,
                       .w = 9,
                       .h = 7,
                       .data = &previous_icon,
                       .see = see_framed_icon,
                       .feel = previous_frame,
                       .key = kKeyLeft,
                       .right_feel = open_frames_panel};
Button first_button{.next = &previous_button,
                    .x = 0,
                    .y = 0,
                    .w = 9,
                    .h = 7,
                    .data = &first_icon,
                    .see = see_framed_icon,
                    .feel = first_frame,
                    .key = kKeyUp,
                    .right_feel = open_frames_panel};

}  // namespace

Button* frame_control_buttons() {
    return &first_button;
}

}  // namespace kx
