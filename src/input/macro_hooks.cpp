// The macro module's place in the poll.
#include "input/input.h"
#include "input/macro.h"
#include "input/macro_internal.h"

namespace kx {
namespace macro_detail {
namespace {

void sync_hook() {
    record_sync();
    play_sync();
}

}  // namespace

PollKept::PollKept() : kept_(input_state()), cursor_was_shown_(cursor_shown()) {
    if (cursor_was_shown_) cursor_erase();
}

PollKept::~PollKept() {
    InputState& s = input_state();
    // A mouse's relative motion is gone once a poll has read it, so putting the old accumulators
    // back would lose what moved during the box.
    const int16_t raw_x = s.raw_x, raw_y = s.raw_y;
    s = kept_;
    s.raw_x = raw_x;
    s.raw_y = raw_y;
    if (cursor_was_shown_) {
        // The save area just restored dates from before the box, so the pixels are saved afresh
        // for the next erase.
        cursor_save();
        cursor_draw();
    }
}

}  // namespace macro_detail

void install_macro() {
    using namespace macro_detail;
    install_macro_hooks({play_active, play_hook, record_hook, sync_hook});
}

}  // namespace kx
