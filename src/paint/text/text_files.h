// The text tool's files, for its buttons and the file menus: text files copied to and from the
// scratch text file, and fonts loaded as the current font.
#pragma once

#include <string>

namespace kx {

// Loads a font file; its name (without directory and ".FNT") becomes the font name of the
// settings, and a directory other than the configured font directory is stored in the
// configuration, also when the file fails to load; a missing file gives "SYSTEM". The font
// stays loaded until the next operation releases it.
bool font_load_file(const std::string& name);
// Copies a text file as it is to the scratch text file and resets the text position; false
// when it cannot be read or copied.
bool text_load_file(const std::string& name);
// Copies the scratch text file to name, asking first when name exists; false when there is no
// scratch text, the user declined, or the copy failed.
bool text_save_file(const std::string& name);

// The scratch text file the text tool types from and LOAD copies into.
const std::string& scratch_text();

// The file selector: prompt, suffix (".TXT"), starting directory; true with the chosen DOS
// name. The program installs the file selector at start-up.
using FileChooser = bool (*)(const std::string& prompt, const std::string& suffix,
                             const std::string& dir, std::string* chosen);
void install_text_file_chooser(FileChooser chooser);

}  // namespace kx
