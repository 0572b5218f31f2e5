// What the view needs from the modules above it: the menus, the control panel, the colour
// module, the temporary flic and the multi-frame renderer. Those modules install their handlers
// at start-up; until then the handlers below do nothing.
#pragma once

#include <cstdint>

#include "color/menu_colors.h"

namespace kx {

// The figures of the information box that belong to the temporary flic and the configuration.
struct FlicFigures {
    int32_t this_update = 0;    // stored size of the current frame's record
    int32_t next_update = 0;    // stored size of the next index entry's record
    int32_t total_updates = 0;  // all stored records, ring frame included
    int32_t frames = 0;
    int scratch_drive = 2;      // 0 = A:
};

struct ViewHooks {
    void (*hide_menus)();
    void (*show_menus)();
    void (*redraw_zoom_button)();  // the control panel's "ZOOM" button
    void (*redraw_menu_bar)();     // the bar and its titles, over the status line
    FlicFigures (*flic_figures)();
    // Runs the grid paste over frames: a multi-frame op that draws every one-pixel box that
    // for_each_grid_line (grid.h) gives through the current ink.
    void (*paste_grid)();
};

void install_view_hooks(const ViewHooks& hooks);
const ViewHooks& view_hooks();

}  // namespace kx
