// The slider: a knob on a track between two arrow buttons, showing and setting a 16-bit value.
// The button's `data` is its SliderData.
#pragma once

#include <cstdint>
#include <string>

#include "ui/widgets/button.h"

namespace kx {

struct SliderData {
    int16_t min = 0;
    int16_t max = 0;
    Var16 value;                    // the variable shown and set
    int16_t offset = 0;             // added to the value as it is shown (1-based displays)
    void (*on_change)() = nullptr;  // called after every change
};

// Where the knob is drawn on a slider button, with the text it shows.
struct SliderKnob {
    int x = 0, y = 0, w = 0, h = 0;
    std::string text;
};
SliderKnob slider_knob(const Button* b);

// Outlined with framed arrows at both ends.
void see_slider(Button* b);
// Plain: only the track is outlined, the arrows stand free.
void see_slider_plain(Button* b);
// A press on an arrow steps the value while the button is held; anywhere else the knob
// follows the pointer until the button is released.
void feel_slider(Button* b);

}  // namespace kx
