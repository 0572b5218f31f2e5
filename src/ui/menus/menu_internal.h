// What the pieces of the menu module share: rectangles of display pixels saved and put back,
// the letter a text answers to, and the stored choice.
#pragma once

#include <cstdint>

#include "ui/menus/pull_menu.h"

namespace kx::menu_detail {

// A rectangle at an absolute position, far ends excluded.
struct MenuRect {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// A block of w x h bytes holding the display pixels under the rectangle, or null when the
// rectangle is empty or memory is short. Only the part on the display is copied.
uint8_t* save_display_rect(const MenuRect& r);
// Puts the block back where it was taken and frees it; null is accepted.
void restore_display_rect(const MenuRect& r, uint8_t* block);

// The character a text answers to: its first, or its second after a leading space or "*", in
// capitals for a to z; 0 for no text.
char menu_letter(const char* text);
// The character of a key code (its low byte), in capitals for a to z.
char key_letter(uint16_t key);

// A separator line ("-----"), which is never chosen.
bool is_separator(const PullMenu* item);

void store_choice(int menu, int item);
void clear_choice();

}  // namespace kx::menu_detail
