// Message boxes for the fuzz targets: the answers the text-only handlers give when no person is
// there (yes, the last item, the number as it was), without printing. A damaged input gives a
// message on nearly every run, and printing each would slow the targets down many times. The
// message log is cleared for each input so that a long run does not grow without bound.
#pragma once

#include <cstdint>
#include <string>

#include "base/messages.h"

namespace kx::harness {

inline void install_quiet_messages() {
    MessageHandlers quiet{};
    quiet.continue_box = [](const Lines&) {};
    quiet.yes_no_box = [](const Lines&) { return true; };
    quiet.choice_menu = [](const std::string&, const Lines&) { return 0; };
    quiet.ask_number = [](const std::string&, int16_t*, int16_t, int16_t) { return true; };
    install_message_handlers(quiet);
}

// Called at the start of each input: the boxes of earlier inputs are forgotten.
inline void forget_messages() { clear_message_log(); }

}  // namespace kx::harness
