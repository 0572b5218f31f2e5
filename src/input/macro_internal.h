// What the recorder, the player and the menu of the macro module share with each other.
#pragma once

#include <string>

#include "base/program_state.h"
#include "input/input.h"

namespace kx::macro_detail {

// The scratch file a recording is made in and played from.
inline const std::string& macro_scratch_name() {
    return scratch_file(ScratchFile::macro);
}

bool play_active();
void record_hook(bool click_wait);
void play_hook();
// The synchronisation hook's two halves: the recorder writes a synchronisation event, the
// player catches up with the one it recorded.
void record_sync();
void play_sync();

// A box shown from inside a poll (a macro's error or question) runs polls of its own. This keeps
// them from showing through to the poll that called it: the input state is put back as that
// poll had it, the device accumulators excepted, and a cursor its wait loop drew is taken off
// around the box and drawn again after it.
class PollKept {
  public:
    PollKept();
    ~PollKept();
    PollKept(const PollKept&) = delete;
    PollKept& operator=(const PollKept&) = delete;

  private:
    InputState kept_;
    bool cursor_was_shown_;
};

}  // namespace kx::macro_detail
