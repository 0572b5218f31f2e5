/*
 * Hands the four dialog functions to the message layer; MessageHandlers is filled by position, so
 * their order here matters.
 */
#include "ui/dialogs/dialogs.h"

#include "base/messages.h"
#include "ui/dialogs/choice_menu.h"
#include "ui/dialogs/message_box.h"
#include "ui/dialogs/number_dialog.h"

namespace kx {

void install_dialog_handlers() {
    install_message_handlers(MessageHandlers{dialog::continue_box, dialog::yes_no_box,
                                             dialog::choice_menu, dialog::ask_number});
}

}  // namespace kx
