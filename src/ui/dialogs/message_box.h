// Message boxes: lines of text in a box at the pointer, answered by "Continue" or by "Yes" and
// "No". They are the handlers of base/messages.h once the dialogs are installed; the rest of the
// program calls continue_box, error_box, yes_no_box and yes_no there.
#pragma once

#include "base/messages.h"

namespace kx {

// A button of a box, covering x..x + w and y..y + h like a panel button.
struct BoxButton {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

// Where a box and its buttons go. The outline runs from (x0, y0) to (x1, y1), both included.
struct MessageLayout {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Lines lines;         // the lines as shown
    int button_row = 0;  // the row just below the last line
    BoxButton continue_button, yes_button, no_button;
};

// The longest line a box shows: 50 characters and the margins fill the display's width.
inline constexpr int kBoxLineChars = 50;

// The box for these lines centred on the pointer and moved onto the display.
MessageLayout message_layout(const Lines& lines, int pointer_x, int pointer_y);

namespace dialog {

// Shows the lines with a "Continue" button until a key or a fresh press.
void continue_box(const Lines& lines);
// Shows the lines with "Yes" and "No": true for a click on yes or the key Y, false for a click
// on no, the key N or a right press. Other keys and clicks are ignored.
bool yes_no_box(const Lines& lines);

}  // namespace dialog
}  // namespace kx
