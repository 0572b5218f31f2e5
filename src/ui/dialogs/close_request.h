// Dialog panels under a close request. The input layer turns a request to close the program
// into right presses; a right press on a button of a modal panel does not end the panel, so
// every button of a dialog's panel answers it by cancelling.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// A right press: cancels the modal panel when the program is being closed, else nothing.
void cancel_on_close(Button* b);

// Gives the button, its children and its following siblings cancel_on_close as right handler.
void cancel_tree_on_close(Button* b);

}  // namespace kx
