// The load and save commands of the file types the file menus own: flics, pictures, cels,
// masks, and the polygon and path files; and the commands that ask for the names of the other
// types' files. Each `_cmd` asks for a name with the file selector and
// hands it to the matching `_file` operation, which the tests call directly. Every operation
// reports its own failures and returns whether it did what it was asked.
#pragma once

#include <string>

namespace kx {

// What the file commands need from the program above them: the scratch-drive free-space check
// after a save. Until installed, nothing. Installing them also gives the mask menu its
// " Files...", the FILES panel on masks.
struct FileMenuHooks {
    void (*check_scratch_space)() = nullptr;
};
void install_file_menu_hooks(const FileMenuHooks& hooks);
const FileMenuHooks& file_menu_hooks();

// The flic in the file (an FLI, or an FLC of 320 by 200) becomes the temporary flic, frame 0
// shown. A file that is not a flic changes nothing; a load that fails part way brings the old
// flic back.
bool flic_load_file(const std::string& name);
// The temporary flic as an FLI file, after the overwrite question.
bool flic_save_file(const std::string& name);
// The picture in the file replaces the current one, which comes back when the file cannot be
// read. ".PIC" names are read as PIC, all others as GIF.
bool picture_load_file(const std::string& name);
// ".GIF" and ".VXL" names as GIF, ".PIC" as PIC, either case; any other name is refused with a
// message and nothing is written.
bool picture_save_file(const std::string& name);
// The cel in the file replaces the current cel once it is read whole, and is flashed.
bool cel_load_file(const std::string& name);
bool cel_save_file(const std::string& name);  // false when there is no cel
// The mask in the file replaces the current mask once it is read whole.
bool mask_load_file(const std::string& name);
bool mask_save_file(const std::string& name);  // false when there is no mask
// A polygon file, checked whole, copied over the polygon or the path scratch file.
bool poly_load_file(const std::string& name);
bool path_load_file(const std::string& name);
// The polygon scratch file and the path scratch file copied to a name.
bool poly_save_file(const std::string& name);
bool path_save_file(const std::string& name);

void flic_load_cmd();
void flic_save_cmd();
void picture_load_cmd();
void picture_save_cmd();
void cel_load_cmd();
void cel_save_cmd();
void mask_load_cmd();
void mask_save_cmd();
void poly_load_cmd();
void poly_save_cmd();
void path_load_cmd();
void path_save_cmd();
void palette_load_cmd();
void palette_save_cmd();
void settings_load_cmd();
void settings_save_cmd();
void macro_load_cmd();
void macro_save_cmd();
void text_load_cmd();
void text_save_cmd();
void font_load_cmd();

}  // namespace kx
