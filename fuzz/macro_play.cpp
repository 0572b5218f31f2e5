// Macro files of any content loaded and played back, three passes, with timed waits between
// the polls so that synchronisation events are let go: the pointer must stay on the display
// and playback must end once the file's events are used up.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "../bench/headless_start.h"
#include "base/program_state.h"
#include "input/input.h"
#include "input/macro.h"
#include "platform/platform.h"
#include "quiet_messages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(1u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    kx::headless::configure({.quit_at_end_of_script = false});
    kx::scratch_files_fill(2);
    kx::init_mouse();
    kx::install_macro();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::harness::write_input("C:\\F.REC", data, size);
    if (!kx::macro_load_from("C:\\F.REC") || !kx::play_start(3)) return 0;
    // Every poll reads at most one event, and each timed wait passes one synchronisation event.
    const size_t most_polls = 3 * (size / 8 + 2);
    for (size_t poll = 0; kx::macro_playing(); ++poll) {
        if (poll > 2 * most_polls) std::abort();
        kx::poll_input();
        const kx::InputState& in = kx::input_state();
        if (in.screen_x < 0 || in.screen_x >= kx::kDisplayWidth) std::abort();
        if (in.screen_y < 0 || in.screen_y >= kx::kDisplayHeight) std::abort();
        if (poll % 2 == 1) kx::wait_until(kx::jiffies());
    }
    return 0;
}
