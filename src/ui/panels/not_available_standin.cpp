/*
 * Shows a box with the caller's text above a fixed notice.
 */
#include "ui/panels/not_available_standin.h"

#include "base/messages.h"

namespace kx {

void not_available_standin(const std::string& what) {
    continue_box({what, "Not available yet."});
}

}  // namespace kx
