// The pull-down menus: the menu bar across the top of the display with its seven titles, the
// drop-down box under each, the pointer interaction that chooses an item and the menu letters
// that do the same from the keyboard. The same record also serves the option lists of other
// screens, whose items carry a check mark in their first character.
#pragma once

#include <cstdint>

namespace kx {

struct PullMenu;
// Draws a record at its absolute position.
using PullSee = void (*)(int x, int y, PullMenu* m);

// A record of the menu tree. The bar's children are the titles, a title's only child is its
// drop-down box, a box's children are its items; menus and items are numbered in list order.
struct PullMenu {
    PullMenu* next = nullptr;  // next sibling; null ends the list
    // Position relative to the parent's (the bar's is absolute). The record covers x .. x + w - 1
    // and y .. y + h - 1: the far ends are excluded.
    int16_t x = 0, y = 0;
    int16_t w = 0, h = 0;
    PullMenu* children = nullptr;
    // Deliberate: the text is storage of the record's owner rather than a string literal, because
    // set_mark writes the check mark into its first character.
    char* text = nullptr;
    PullSee see = nullptr;
    bool disabled = false;  // drawn dim and never chosen
};

// The draw handlers. The bar is a face in menu colour 2 over a line in colour 1; a box is a face
// in colour 2 inside a frame in colour 1; a title or an item is its text in colour 0, or in
// colour 1 when disabled. Everything is clipped to the display.
void see_menu_bar(int x, int y, PullMenu* m);
void see_menu_box(int x, int y, PullMenu* m);
void see_menu_item(int x, int y, PullMenu* m);

// Draws the record and its children at (x, y) with the display pixels under the record saved.
// Returns the saved block, or null when it cannot be had (then nothing is drawn).
uint8_t* menu_open(PullMenu* m, int x, int y);
// Puts back what menu_open saved at the same place and frees the block; null is accepted.
void menu_close(PullMenu* m, int x, int y, uint8_t* saved);

// Follows the pointer through the bar and the boxes until an item is clicked, a key comes or the
// pointer leaves; true when an item was chosen (pull_choice says which). A key, or a pointer
// that left for the picture or the panel, is handed on: the next poll returns the same input.
bool pull_track(PullMenu* bar);

struct MenuChoice {
    int menu = -1;
    int item = -1;
};
// The item chosen by the last pull_track or menu_by_key that chose one.
MenuChoice pull_choice();

// The menu letters. 1: an item was chosen (pull_choice says which); 0: no enabled title starts
// with the key's letter and nothing was shown; -1: the menu dropped down but nothing was chosen,
// and the key was used up.
int menu_by_key(PullMenu* bar, uint16_t key);

// Writes the check mark ("*") or a space into the first character of an option's text.
void set_mark(PullMenu* item, bool on);

}  // namespace kx
