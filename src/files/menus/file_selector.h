// The file selector: the one dialog through which every command that reads or writes a user
// file asks for its name. It shows the directories and the files of one type in the current
// directory, sorted; the user changes drive and directory, toggles the wildcard, picks or types a
// name, or makes the next name of a numbered series with "+". The directory, the name and the
// list position are kept for the next use.
#pragma once

#include <string>

namespace kx {

// Runs the selector with the prompt as its title; `extension` (".FLI") is the default one.
// True and the full DOS path in *path when the user accepted a name; false when cancelled.
bool file_select(const std::string& prompt, const std::string& extension, std::string* path);

// The first entry shown when the selector (or the flic browser) opens next; both keep it.
int file_list_position();
void set_file_list_position(int first_shown);

}  // namespace kx
