// The dialogs answer every message of the program from here on: the boxes of base/messages.h
// are drawn on the display and answered by the pointer and the keyboard.
#pragma once

namespace kx {

// Installs the message boxes, the choice menu and the number dialog as the message handlers.
void install_dialog_handlers();

}  // namespace kx
