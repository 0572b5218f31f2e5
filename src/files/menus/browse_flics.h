// The flic browser: the whole display becomes a catalogue of the FLI files of a directory,
// twelve thumbnails at a time with their names, from which the user loads a flic, plays it from
// disk, reads its statistics or deletes it. The directory and the list position are the file
// selector's, so each opens where the other was left.
#pragma once

#include <string>

#include "base/messages.h"
#include "flic/fli_format.h"

namespace kx {

// Runs the browser under the title; `first_action` labels the first action ("Load"). True and
// the chosen file's full path in *path when that action was taken; false otherwise.
bool browse_flics(const std::string& title, const std::string& first_action, std::string* path);

// "BROWSE FLICS": a flic chosen with "Load" becomes the flic being edited.
void browse_flics_cmd();

// Plays the file's frames once from disk onto the display, the ring frame left out; a key or a
// right press stops it, and so does the first frame that cannot be read. False when the file
// could not be opened.
bool flic_view(const std::string& name);

// The lines of the statistics box of a file with this header.
Lines flic_info_lines(const std::string& name, const FlicHeader& header);
// Reads the file's header and shows its statistics; false (after the reader's message) when it
// cannot be read.
bool flic_info(const std::string& name);

}  // namespace kx
