/*
 * Defines the six frame buttons and the small handlers that pass their clicks to the frame
 * functions. The buttons are laid out from column 0 and row 0, leaving their place on the screen
 * to the container that shows them. A right click on any of the six opens the frames panel, as
 * does a left click on the number.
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
constexpr std::array<uint8_t, 5> kPreviousBits = {0x08, 0x18, 0x38, 0x18, 0x08};
constexpr std::array<uint8_t, 5> kNextBits = {0x20, 0x30, 0x38, 0x30, 0x20};
constexpr std::array<uint8_t, 5> kPlayBits = {0x40, 0x60, 0x70, 0x60, 0x40};  // a solid point
constexpr std::array<uint8_t, 5> kLastBits = {0x84, 0xC4, 0xE4, 0xC4, 0x84};  // point right, bar

// The icon keeps a pointer to the bits, so the array passed in must outlive it, as the constants
// above do. The hot spot (3, 2) is the middle pixel of a 7 by 5 picture.
constexpr Icon arrow_icon(const std::array<uint8_t, 5>& bits) {
    return Icon{.bits = bits.data(), .width = 7, .height = 5, .hot_x = 3, .hot_y = 2};
}
Icon first_icon = arrow_icon(kFirstBits);
Icon previous_icon = arrow_icon(kPreviousBits);
Icon next_icon = arrow_icon(kNextBits);
Icon play_icon = arrow_icon(kPlayBits);
Icon last_icon = arrow_icon(kLastBits);

void first_frame(Button*) {
    frame_first();
}
void previous_frame(Button*) {
    frame_prev();
}
void next_frame(Button*) {
    frame_next();
}
void play(Button*) {
    frame_play(kPlayUntilStopped);
}
void last_frame(Button*) {
    frame_last();
}
void open_frames_panel(Button*) {
    frames_menu();
}

// Frames count from 0 in the settings; see_value_plus_one shows frame 0 as 1.
Var16 current_frame{field::current_frame};

// The six controls fit the 75 columns that every panel showing them leaves free: icons 9 wide,
// the number wide enough for four digits, one column between each two.
constexpr int16_t kIconW = 8;
// A w is one less than the columns covered. The first icon fills columns 0 to 8, the number 20 to
// 44, and the last icon 66 to 74, which makes 75.
constexpr int16_t kNumberW = 24;

Button icon_button(int16_t x, Icon* icon, ButtonFn feel, uint16_t key) {
    return Button{.x = x,
                  .y = 0,
                  .w = kIconW,
                  .h = 7,
                  .data = icon,
                  .see = see_framed_icon,
                  .feel = feel,
                  .key = key,
                  .right_feel = open_frames_panel};
}

std::array<Button, 6> buttons = [] {
    std::array<Button, 6> b{{
        icon_button(0, &first_icon, first_frame, kKeyUp),
        icon_button(10, &previous_icon, previous_frame, kKeyLeft),
        Button{.x = 20,
               .y = 0,
               .w = kNumberW,
               .h = 7,
               .data = &current_frame,
               .see = see_value_plus_one,
               .feel = open_frames_panel,
               .right_feel = open_frames_panel},
        icon_button(46, &next_icon, next_frame, kKeyRight),
        icon_button(56, &play_icon, play, kKeyDown),
        icon_button(66, &last_icon, last_frame, 0),
    }};
    for (size_t i = 0; i + 1 < b.size(); ++i) b[i].next = &b[i + 1];
    return b;
}();

}  // namespace

// Callers share these objects and get no copies, so a changed handler or key takes effect in every
// panel that shows them.
Button* frame_control_buttons() {
    return buttons.data();
}

}  // namespace kx
