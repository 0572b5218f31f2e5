// The pieces of the optics screen shared between its files: the panel, the commands its
// buttons run, and the hooks to the file menus above this layer.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// The panel's tree, laid out for the current modes.
Button* optics_panel();
// Lays the mode part and the sliders out again for the current modes and move.
void optics_panel_arrange();
// After the move or a mode changed from outside the panel: arranged and, when shown, drawn.
void optics_screen_changed();
bool optics_screen_running();

// The commands of the panel's buttons.
void optics_use();
void optics_show_wireframe();
void optics_continue_cmd();
void optics_clear_track_cmd();
void optics_path_edit();
void optics_path_view();
void optics_path_load();
void optics_path_save();
// A left press on the picture while the panel is up.
void optics_picture_press();

// The file menus' commands for optics and path files, installed at start-up.
struct OpticsFileHooks {
    void (*optics_files)() = nullptr;  // the file menu on optics files
    void (*path_load)() = nullptr;     // choose and read a path file into "KXTEMPP.PLY"
    void (*path_save)() = nullptr;
};
void install_optics_file_hooks(const OpticsFileHooks& hooks);
const OpticsFileHooks& optics_file_hooks();

}  // namespace kx
