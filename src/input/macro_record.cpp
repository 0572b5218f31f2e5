// Recording: every poll that matters is appended to the scratch file as one event.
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

bool recording = false;
bool realtime = false;
BufFile recording_file;
uint32_t events_recorded = 0;
uint32_t last_event_time = 0;

bool write_header() {
    MacroHeader header;
    header.count = events_recorded;
    header.realtime = realtime ? 1 : 0;
    const MacroHeaderBytes bytes = macro_header_bytes(header);
    return bf_write(recording_file, bytes.data(), kMacroHeaderBytes) == kMacroHeaderBytes;
}

// A recording that cannot be written whole is worth nothing: it is thrown away.
void write_failed() {
    recording = false;
    bf_close(recording_file);
    file_delete(macro_detail::macro_scratch_name());
    error_box("Write error on macro file!");
}

MacroEvent event_from_poll(const InputState& s) {
    MacroEvent event;
    event.buttons = uint8_t(s.buttons);
    // Deliberate: an F3 or F4 click is stored as its key, so that it plays back at the point
    // remembered then, not as a plain click wherever the pointer happened to be.
    event.key = s.key_hit ? s.key : s.point_key;
    event.x = s.screen_x;
    event.y = s.screen_y;
    if (realtime) {
        const uint32_t now = jiffies();
        event.delay = uint8_t(now - last_event_time);  // a longer pause keeps its low 8 bits
        last_event_time = now;
    }
    return event;
}

void write_event(const MacroEvent& event) {
    ++events_recorded;
    const MacroEventBytes bytes = macro_event_bytes(event);
    if (bf_write(recording_file, bytes.data(), kMacroEventBytes) < kMacroEventBytes) {
        macro_detail::PollKept kept;  // events are written from inside a poll
        write_failed();
    }
}

}  // namespace

bool macro_recording() {
    return recording;
}

bool record_start(bool rt) {
    // Deliberate: no recording starts while a macro plays, because it would be made over the
    // file being played. No box either: its answer would come from the macro itself.
    if (macro_detail::play_active()) return false;
    record_end();
    last_event_time = jiffies();
    if (!bf_create(macro_detail::macro_scratch_name(), recording_file)) {
        msg_cant_create(macro_detail::macro_scratch_name());
        return false;
    }
    events_recorded = 0;
    realtime = rt;
    if (!write_header()) {
        bf_close(recording_file);
        msg_truncated(macro_detail::macro_scratch_name());
        return false;
    }
    recording = true;
    return true;
}

bool record_end() {
    if (!recording) return true;
    recording = false;
    // Deliberate: the events still in the buffer, the header with the count and the close are
    // all checked, so a recording that did not reach the disk whole is reported and deleted
    // rather than played back later cut short.
    const bool written = bf_flush(recording_file) && bf_seek(recording_file, 0, kSeekStart) == 0 &&
                         write_header() && bf_flush(recording_file) &&
                         host_flush_to_device(recording_file.handle);
    if (!written) {
        write_failed();
        return false;
    }
    bf_close(recording_file);
    return true;
}

namespace macro_detail {

void record_hook(bool click_wait) {
    if (!recording || !recording_file.handle) return;
    const InputState& s = input_state();
    const bool key = s.key_hit || s.point_key != 0;
    const bool moved = s.changed && (s.screen_x != s.prev_x || s.screen_y != s.prev_y);
    if (s.outside_wait || key || s.buttons != s.prev_buttons ||
        (moved && (realtime || !click_wait))) {
        write_event(event_from_poll(s));
    }
}

void record_sync() {
    if (!recording || !recording_file.handle) return;
    // Deliberate: the synchronisation event is made from a copy of the input, so recording never
    // changes the buttons or the key the caller of the timed wait goes on to read.
    InputState s = input_state();
    s.buttons |= kButtonSync;
    s.key_hit = false;
    s.point_key = 0;
    write_event(event_from_poll(s));
}

}  // namespace macro_detail
}  // namespace kx
