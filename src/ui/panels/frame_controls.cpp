#include "ui/panels/frame_controls.h"

#include <array>

#include "base/settings.h"
#include "input/input.h"
#include "ui/panels/not_available_standin.h"
#include "ui/widgets/handlers.h"

namespace kx {
namespace {

// 7 by 5 one-bit pictures, the leftmost pixel in the top bit.
constexpr std::array<uint8_t, 5> kFirstBits = {0x84, 0x8C, 0x9C, 0x8C, 0x84};  // bar, point left
constexpr std::array<uint8_t, 5> kPreviousBits = {0x08, 0x18, 0x38, 0x18, 0x08};
constexpr std::array<uint8_t, 5> kNextBits = {0x20, 0x30, 0x38, 0x30, 0x20};
constexpr std::array<uint8_t, 5> kLastBits = {0x42, 0x62, 0x72, 0x62, 0x42};  // point right, bar

constexpr Icon arrow_icon(const std::array<uint8_t, 5>& bits) {
    return Icon{.bits = bits.data(), .width = 7, .height = 5, .hot_x = 3, .hot_y = 2};
}
Icon first_icon = arrow_icon(kFirstBits);
Icon previous_icon = arrow_icon(kPreviousBits);
Icon next_icon = arrow_icon(kNextBits);
Icon last_icon = arrow_icon(kLastBits);

// Frame navigation arrives with the frame operations; until then each control says so.
void first_frame(Button*) {
    not_available_standin("first frame");
}
void previous_frame(Button*) {
    not_available_standin("previous frame");
}
void next_frame(Button*) {
    not_available_standin("next frame");
}
void last_frame(Button*) {
    not_available_standin("play");
}
void frames_menu(Button*) {
    not_available_standin("frames menu");
}

Var16 current_frame{field::current_frame};

Button last_button{.x = 63,
                   .y = 0,
                   .w = 9,
                   .h = 7,
                   .data = &last_icon,
                   .see = see_framed_icon,
                   .feel = last_frame,
                   .key = kKeyDown,
                   .right_feel = frames_menu};
Button next_button{.next = &last_button,
                   .x = 52,
                   .y = 0,
                   .w = 9,
                   .h = 7,
                   .data = &next_icon,
                   .see = see_framed_icon,
                   .feel = next_frame,
                   .key = kKeyRight,
                   .right_feel = frames_menu};
Button number_button{.next = &next_button,
                     .x = 24,
                     .y = 0,
                     .w = 26,
                     .h = 7,
                     .data = &current_frame,
                     .see = see_value_plus_one,
                     .right_feel = frames_menu};
Button previous_button{.next = &number_button,
                       .x = 12,
                       .y = 0,
                       .w = 9,
                       .h = 7,
                       .data = &previous_icon,
                       .see = see_framed_icon,
                       .feel = previous_frame,
                       .key = kKeyLeft,
                       .right_feel = frames_menu};
Button first_button{.next = &previous_button,
                    .x = 0,
                    .y = 0,
                    .w = 9,
                    .h = 7,
                    .data = &first_icon,
                    .see = see_framed_icon,
                    .feel = first_frame,
                    .key = kKeyUp,
                    .right_feel = frames_menu};

}  // namespace

Button* frame_control_buttons() {
    return &first_button;
}

}  // namespace kx
