/*
 * Answers a menu command with a message box and nothing else.
 */
#include "files/menus/file_type_not_here_standin.h"

#include "base/messages.h"

namespace kx {

void file_type_not_here_standin() {
    continue_box({"Not available yet."});
}

}  // namespace kx
