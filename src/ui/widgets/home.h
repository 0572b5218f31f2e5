// The "HOME" button of a panel and the title bars that act like it: they move the current
// panel about the display.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// Left press: the panel's dotted outline follows the pointer up and down, kept below the menu
// bar and on the display, until a fresh press; a left press moves the panel there, a right
// press leaves it where it was.
void home_drag(Button* b);
// Right press: the panel moves so that its bottom-right corner is the display's.
void home_to_corner(Button* b);

}  // namespace kx
