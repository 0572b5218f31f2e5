// Playback: each poll takes its pointer, buttons and key from the next event of the scratch file
// instead of the devices.
#include <string>

#include "base/buf_file.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "input/input.h"
#include "input/macro.h"
#include "input/macro_file.h"
#include "input/macro_internal.h"

namespace kx {
namespace {

constexpr char kStopQuestion[] = "   Stop Macro Playback?   ";

bool playing = false;
BufFile file;
uint32_t event_count = 0;
uint32_t played = 0;  // events read in this pass
int passes_left = 0;
MacroEvent current;
bool current_waited = false;  // the current event's delay has been waited

void stop_playing() {
    playing = false;
    bf_close(file);
}

bool start_next_pass() {
    // Deliberate: an empty recording ends at once however many passes were asked for, rather
    // than seeking back and reporting itself truncated.
    if (--passes_left <= 0 || event_count == 0) return false;
    played = 0;
    return bf_seek(file, int32_t(kMacroHeaderBytes), kSeekStart) == int32_t(kMacroHeaderBytes);
}

// False when playback stopped: every pass played, or the file ended early.
bool read_next_event() {
    if (played == event_count && !start_next_pass()) {
        stop_playing();
        return false;
    }
    MacroEventBytes bytes{};
    if (bf_read(file, bytes.data(), kMacroEventBytes) < kMacroEventBytes) {
        stop_playing();
        macro_detail::PollKept kept;
        error_box("Macro truncated, aborting...");
        return false;
    }
    ++played;
    current = macro_event_from(bytes);
    current_waited = false;
    return true;
}

bool is_sync(const MacroEvent& event) {
    return (event.buttons & kButtonSync) != 0;
}

// A key the user hits while a macro plays is not passed on; it asks whether to stop. False when
// the answer is to stop.
bool keep_playing_after_user_key(InputState& s) {
    const uint16_t buttons = s.buttons;
    s.buttons = 0;
    s.key_hit = false;
    playing = false;
    bool stop;
    {
        macro_detail::PollKept kept;
        stop = yes_no(kStopQuestion);
    }
    if (stop) {
        stop_playing();
        return false;
    }
    playing = true;
    s.buttons = buttons;
    return true;
}

void apply_current(InputState& s) {
    s.key_hit = false;
    s.buttons = current.buttons;
    if (current.key != 0) {
        s.key_hit = true;
        s.key = current.key;
    }
    // Deliberate: an event's delay is waited once, when it is read; a synchronisation event held
    // through the extra polls of a longer wait does not wait again on each of them.
    if (!current_waited) {
        wait_jiffies(current.delay);
        current_waited = true;
    }
    s.screen_x = current.x;
    s.screen_y = current.y;
}

}  // namespace

bool play_start(int passes) {
    if (playing) return false;
    record_end();
    if (!bf_open_read(macro_detail::macro_scratch_name(), file)) {
        error_box("No macro recording defined.");
        return false;
    }
    MacroHeaderBytes bytes{};
    if (bf_read(file, bytes.data(), kMacroHeaderBytes) < kMacroHeaderBytes) {
        bf_close(file);
        msg_truncated(macro_detail::macro_scratch_name());
        return false;
    }
    const MacroHeader header = macro_header_from(bytes);
    if (header.magic != kMacroMagic) {
        bf_close(file);
        error_box("Not a good macro file.");
        return false;
    }
    event_count = header.count;
    played = 0;
    passes_left = passes;
    current = MacroEvent{};
    current_waited = true;
    playing = true;
    return true;
}

namespace macro_detail {

bool play_active() {
    return playing;
}

void play_hook() {
    if (!playing) return;
    InputState& s = input_state();
    if (s.key_hit && !keep_playing_after_user_key(s)) return;
    // A synchronisation event holds until the timed wait it ended has ended here too.
    if (!is_sync(current) && !read_next_event()) return;
    apply_current(s);
}

void play_sync() {
    if (!playing) return;
    while (!is_sync(current)) {
        if (!read_next_event()) return;
    }
    // Deliberate: the event after the synchronisation event is left for the next poll to read
    // and apply; reading it here, as the hold is let go, would skip it.
    current = MacroEvent{};
    current_waited = true;
}

}  // namespace macro_detail
}  // namespace kx
