// The palette commands as the user runs them: one entry for each item of the palette screen's
// menus that reaches a colour operation. Cluster building changes only the current cluster and
// runs at once; every command that changes colour values runs through time select.
//
// The palette screen greys out " menu colors" while menus_reserve_colors(), "use cel" while
// there is no cel, and "paste" and "blend" while !clipboard_exists().
#pragma once

#include <string>

namespace kx {

// "cluster" menu.
void palette_get_cluster();
void palette_unused_colors();
void palette_line_cluster();
void palette_find_ramp();
void palette_near_colors();
void palette_invert();
void palette_ping_pong();
void palette_reverse();

// "arrange" menu.
void palette_luma_sort();
void palette_spectrums();
void palette_gradients();
void palette_cycle();
void palette_trade_clusters();

// "value" menu.
void palette_squeeze();
void palette_ramp();
void palette_tint();
void palette_negative();
void palette_use_cel();
void palette_default();
void palette_cut();
void palette_paste();
void palette_blend();

// "palette" menu.
void palette_one_palette();
void palette_menu_colors();
// Loading and saving a palette file whose name the file selector chose: a ".COL" file, or one
// of the formats of other programs its extension names (color/palette_formats.h).
void palette_load_file(const std::string& name);
void palette_save_file(const std::string& name);

}  // namespace kx
