#include "color/menu_colors.h"

#include <cstddef>

namespace kx {
namespace {

MenuColors current{251, 252, 253, 254, 255};

}  // namespace

uint8_t menu_color(int index) { return current[size_t(index)]; }
const MenuColors& menu_colors() { return current; }
void set_menu_colors(const MenuColors& colors) { current = colors; }

// First cut: the colours stay as they are until they are chosen from the picture's map.
void load_menu_colors() {}
void restore_picture_colors() {}

}  // namespace kx
