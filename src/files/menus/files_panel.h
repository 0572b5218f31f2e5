// The FILES panel: load, save and delete for every file type, the type chosen with a row of
// radio buttons. It spans the display's width from line 150 down; the chosen type is kept for
// the whole run.
#pragma once

#include "ui/widgets/button.h"

namespace kx {

// The frame-control buttons the FILES panel shares with the control panel, which owns them.
void install_files_panel_controls(Button* frame_controls);
// Runs the panel with the type (see file_types.h) chosen, until "exit", space or a right press
// on the title.
void files_panel(int type);
// "Delete a file?" for the chosen type's extension, the question, and the deletion on yes.
void file_delete_cmd();
// The menus' and keys' ways to the panel.
void flic_files_menu();
void picture_files_menu();
void cel_files_menu();
void mask_files_menu();
void settings_files_menu();

}  // namespace kx
