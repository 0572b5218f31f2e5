// Macros: the input as the poll sees it (pointer, buttons, keys), recorded poll by poll into
// the scratch file "KXTEMP.REC" and played back from it, so the program repeats what the user
// did. A recording is either "realtime", keeping the time between events, or not, and then plays
// back as fast as the program goes. Recording and playing never run at once.
//
// The recorder and the player sit in three places of the poll (input.h's MacroHooks); start-up
// puts them there with install_macro().
#pragma once

#include <string>

namespace kx {

void install_macro();

// Starts a new recording into the scratch file, ending the one in progress. Refused (false, no
// box) while a macro plays, since the new file would be made over the one being played.
bool record_start(bool realtime);
// Ends a recording: the event count goes into the header and the file is closed. False, with
// "Write error on macro file!" and the scratch file deleted, when it did not all reach the disk.
// Nothing happens, true, when nothing is being recorded.
bool record_end();
bool macro_recording();

// Plays the scratch file `passes` times (0 and 1 both play it once); ends a recording first.
// False when it is already playing or the file cannot be played (its message given).
bool play_start(int passes);

// The "Macro Recording" choice menu. "repeat macro" offers frame_count - 1 as its first value;
// "files..." runs files_menu, the file menu of macro files.
void macro_menu(int frame_count, void (*files_menu)());

// For the file menu of macro files, which asks for the names. Before asking where to save:
// ends a recording and says "No macro recording defined." (false) when there is none.
bool macro_save_ready();
// Copies the scratch file to `name`, through a side file so an old `name` survives a failure.
bool macro_save_to(const std::string& name);
// Checks `name` is a macro file and copies it to the scratch file. Refused (false, no box)
// while a macro plays, since the file being played would be replaced.
bool macro_load_from(const std::string& name);

}  // namespace kx
