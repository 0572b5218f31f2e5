// The history's handlers, the two steps and their notices.
#include "ui/view/history/history.h"

#include <array>
#include <cstring>

#include "files/parking.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "platform/platform.h"
#include "ui/view/history/history_internal.h"
#include "ui/view/overlay.h"
#include "ui/view/undo_hooks.h"

namespace kx {

using namespace history_detail;

namespace {

// About a second of polls, cut short by any input.
constexpr int kNoticePolls = 70;
constexpr size_t kStatusBytes = size_t(kBarHeight) * kDisplayWidth;

std::string notice;

// While an operation over frames runs, its own saves of the undo screen are part of it. While
// the picture is parked, the screen may hold something else for a moment (the text editor's
// page), so a save then begins no edit.
void picture_changing() {
    if (flic_change_running() || picture_parked()) return;
    end_edit();
    begin_edit();
}

// What the write-back stores is the frame's picture, parked or not.
void frame_written_back() {
    if (!flic_change_running()) end_edit();
}

void clear_history() {
    forget_edit();
    forget_flic_change();
    clear_entries();
}

bool take_step(const Entry& entry, bool undo) {
    return entry.flic ? take_flic_step(entry, undo) : take_picture_step(entry, undo);
}

void set_notice(const char* verb, int step) {
    notice =
        std::string(verb) + " " + std::to_string(step) + " of " + std::to_string(entry_count());
}

}  // namespace

namespace history_detail {

void clear_with_notice() {
    clear_history();
    notice = "Undo history cleared";
}

}  // namespace history_detail

void install_undo_history() {
    UndoHistoryHooks hooks;
    hooks.picture_changing = picture_changing;
    hooks.flic_changing = flic_changing;
    hooks.flic_changed = flic_changed;
    hooks.clear = clear_history;
    install_undo_history_hooks(hooks);
    set_flush_hook(frame_written_back);
}

void history_undo() {
    end_edit();
    const int step = entry_position();
    if (step == 0) {
        notice = "Nothing to undo";
        return;
    }
    if (!take_step(entry_at(step - 1), true)) return;
    set_entry_position(step - 1);
    set_notice("Undo", step);
}

void history_redo() {
    end_edit();
    const int step = entry_position() + 1;
    if (step > entry_count()) {
        notice = "Nothing to redo";
        return;
    }
    if (!take_step(entry_at(step - 1), false)) return;
    set_entry_position(step);
    set_notice("Redo", step);
}

const std::string& history_notice() {
    return notice;
}

void show_history_notice() {
    if (notice.empty()) return;
    const std::string text = notice;
    notice.clear();
    std::array<uint8_t, kStatusBytes> top;
    std::memcpy(top.data(), display_screen.pixels, kStatusBytes);
    if (status_line(text) == 0) return;  // the status line is off
    poll_until_change(kNoticePolls);
    std::memcpy(display_screen.pixels, top.data(), kStatusBytes);
    // The input that ended the notice early is left for the main loop.
    const InputState& in = input_state();
    if (in.key_hit || in.changed) skip_next_poll();
}

HistoryStanding history_standing() {
    return {entry_count(), entry_position(), entry_bytes()};
}

}  // namespace kx
