// The standard draw handlers of buttons, and the colours and shapes they share. Each handler
// draws one button (never its children) over the display, clipped to the display.
//
// The label is the button's `label` string, centred. The interior is the button less its
// outermost pixels; the cut frame is the button's outline without its four corner pixels; the
// rounded frame is the outline less two pixels at each corner, with a dot diagonally inside
// each corner.
#pragma once

#include <cstdint>

#include "ui/widgets/button.h"

namespace kx {

// Menu colour 1 when disabled, else 4 when selected, else 0.
uint8_t text_colour(const Button* b);
// Menu colour 3 when selected, else 2.
uint8_t fill_colour(const Button* b);
// The label centred on the button in the colour, `shift` pixels right of the usual place.
void draw_label(const Button* b, const char* text, uint8_t colour, int shift = 0);

// A one-bit picture: rows of (width + 7) / 8 bytes, the leftmost pixel in the top bit. The hot
// spot is the pixel placed on the button's centre.
struct Icon {
    const uint8_t* bits = nullptr;
    int16_t width = 0, height = 0;
    int16_t hot_x = 0, hot_y = 0;
};

void see_button(Button* b);   // interior in the fill colour, cut frame, label
void see_rounded(Button* b);  // rounded fill in the fill colour, rounded frame, label
void see_boxed(Button* b);    // interior in the fill colour, square outline, label
// Like see_boxed with the decimal value of the Var16 that `data` points to as the label; the
// second form shows the value plus one (frame numbers count from 1 on the screen).
void see_number(Button* b);
void see_number_plus_one(Button* b);
void see_text(Button* b);   // whole button in colour 2, label in the text colour
void see_label(Button* b);  // label only, in colour 1
void see_title(Button* b);  // whole button in colour 1, label in colour 2
void see_home(Button* b);   // the button less its corner pixels in colour 1, label in colour 0
void see_group(Button* b);  // square outline in colour 1, interior in colour 2
void see_left(Button* b);   // whole button in the fill colour, label at x + 4
// The Icon that `data` points to, its hot spot on the button's centre, in the text colour; the
// boxed and framed forms first draw a square outline or a cut frame and the interior.
void see_icon(Button* b);
void see_boxed_icon(Button* b);
void see_framed_icon(Button* b);
// Whole button in colour 1, then the decimal value of the Var16 that `data` points to, placed
// like a label one pixel further left, in the text colour; the second form shows value plus 1.
void see_value(Button* b);
void see_value_plus_one(Button* b);
void see_current_colour(Button* b);  // interior in the current drawing colour, cut frame
void see_fill0(Button* b);           // whole button in menu colour 0
void see_fill1(Button* b);
void see_fill2(Button* b);
// Draws nothing, but brings the children to the button's corner, so that a group of controls
// shared by several panels follows whichever container is drawn.
void see_container(Button* b);

}  // namespace kx
