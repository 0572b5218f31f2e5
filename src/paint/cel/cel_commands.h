// The commands of the CEL and SWAP menus and the mask menu, as the menus, the keys and the
// control panel reach them. The cel moves are in cel_move.h, STRETCH and TURN in
// cel_transform.h.
#pragma once

#include <cstdint>

namespace kx {

// CEL
void cel_clip();       // the tight box around everything not of the key colour
void cel_get();        // a box the user drags
void cel_one_color();  // every pixel not of the key colour becomes the current colour
void cel_options();    // "Cel Options"

// SWAP (VIEW SWAP belongs to the menus themselves)
void swap_clip();
void swap_trade();
void swap_paste();
void swap_release();

// The mask: a new cleared one, replacing any; false when memory is short (the old one stays).
bool mask_new();
// The mask's set bits drawn in colour over render_screen.
void mask_show(uint8_t colour);
// " Use": on only with a mask, and then " Create" goes off.
void mask_use_toggle();
void mask_menu();
// The mask menu's " Files...", which the file menus install at start-up.
void set_mask_files_command(void (*command)());

}  // namespace kx
