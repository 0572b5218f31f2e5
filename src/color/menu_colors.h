// The five menu colours: the colour indices in which every menu, panel, dialog and the cursor
// are drawn. Their roles: 0 text, 1 frames and dim text, 2 button face, 3 selected face,
// 4 accent (selected text and the highlight).
//
// They are the picture's colours nearest to five ideal colours kept in Settings. When those
// nearest colours are too alike to read, the menus reserve display palette entries 251 to 255
// for themselves and draw in the ideal colours there.
#pragma once

#include <array>
#include <cstdint>

#include "color/color_fields.h"
#include "color/palette_math.h"
#include "raster/screen.h"

namespace kx {

inline constexpr int kMenuColors = 5;
inline constexpr int kFirstReservedColor = 251;
using MenuColors = std::array<uint8_t, kMenuColors>;
using MenuRgb = std::array<RgbTriple, kMenuColors>;

// Menu colour 0..4. Until the colours are first chosen they are the palette entries 251 to 255,
// which the default colour map fills with the default menu colours.
uint8_t menu_color(int index);
const MenuColors& menu_colors();
void set_menu_colors(const MenuColors& colors);

// The ideal colours of Settings, each component kept to 0..63.
MenuRgb ideal_menu_rgb();
void set_ideal_menu_rgb(const MenuRgb& rgb);

// The nearest colours of map to the ideal ones, and whether menu colours 0 to 3 are far enough
// apart from each other to be told apart.
struct MenuColorChoice {
    MenuColors colors{};
    bool usable = false;
};
MenuColorChoice menu_colors_for(const ColorMap& map, const MenuRgb& ideal);

// Chooses the menu colours from the render screen's colour map. When they are not usable the
// menus reserve 251 to 255: those display entries get the ideal colours and become the menu
// colours.
void choose_menu_colors();
bool menus_reserve_colors();

// A menu, panel or box is about to be drawn: the menu colours are chosen and, while the menus
// reserve 251 to 255, those are loaded, and loaded again after every whole palette load until
// the menus are taken off.
void load_menu_colors();
// The menus were taken off: while they reserve 251 to 255, the picture's own colours go back.
void restore_picture_colors();

}  // namespace kx
