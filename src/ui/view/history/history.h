// The undo history: many steps back and forward through the edits of the flic, beside the
// one-step exchange with the undo screen (Backspace, UNDO), which it leaves as it is.
//
// Every save or exchange of the undo screen ends the edit before it and begins the next: an
// edit that changed the picture becomes one entry, the frame records of the flic codec from
// the picture after the edit back to the one before and forward again, so that only the rows
// and colours that changed are kept. An operation over frames, or over the frame list, becomes
// one entry too: the temporary flic's records it replaced and the ones it made, each kept once.
// The list is one for the whole flic; a step on another frame goes to that frame first.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

inline constexpr int kMaxHistoryEntries = 256;
inline constexpr uint32_t kMaxHistoryBytes = 16u << 20;

// Puts the history's handlers where the picture and the flic report their changes.
void install_undo_history();

// Ctrl+Z and Ctrl+Y: one step back or forward. Each leaves a notice of where the history
// stands ("Undo 3 of 12": the step taken and the steps kept), or says that there is nothing to
// take back or to do again and changes nothing.
void history_undo();
void history_redo();

// The notice the last step or the last operation that cleared the history left; empty once it
// has been shown. show_history_notice puts it briefly in the status line; the main loop calls
// it after every pass.
const std::string& history_notice();
void show_history_notice();

// How many entries the history holds, how many of them are in effect, and their bytes.
struct HistoryStanding {
    int count = 0;
    int position = 0;
    uint32_t bytes = 0;
};
HistoryStanding history_standing();

}  // namespace kx
