// The five menu colours: the colour indices in which every menu, panel, dialog and the cursor
// are drawn. Their roles: 0 text, 1 frames and dim text, 2 button face, 3 selected face,
// 4 accent (selected text and the highlight).
#pragma once

#include <array>
#include <cstdint>

namespace kx {

inline constexpr int kMenuColors = 5;
using MenuColors = std::array<uint8_t, kMenuColors>;

// Menu colour 0..4. Until the colours are first chosen they are the palette entries 251 to 255,
// which the default colour map fills with the default menu colours.
uint8_t menu_color(int index);
const MenuColors& menu_colors();
void set_menu_colors(const MenuColors& colors);

// A menu, panel or box is about to be drawn: the menu colours are chosen for the picture's
// colour map and, when the menus reserve palette entries 251 to 255, those are loaded.
void load_menu_colors();
// The menus were taken off: while they reserve 251 to 255, the picture's own colours go back.
void restore_picture_colors();

}  // namespace kx
