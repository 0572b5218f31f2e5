// The scrolling list: a list button showing a page of a named list's names, a scroll bar whose
// knob shows which page, and arrow buttons that move it by a line. The list button, the scroll
// bar and the arrow buttons all have the ListState as their `data`.
#pragma once

#include <cstdint>

#include "ui/widgets/button.h"

namespace kx {

// A node of a named list: the link to the next node, then the name.
struct NameNode {
    NameNode* next = nullptr;
    const char* name = nullptr;
};

struct ListState;
// Shows the list after its top changed; list_refresh when none is given.
using ListRedrawFn = void (*)(ListState& list);

struct ListState {
    int16_t knob_offset = 1;  // the knob's first row, from the scroll bar's top
    int16_t page = 0;         // lines shown
    int16_t count = 0;        // names in the list
    int16_t knob_height = 0;  // 0: no knob
    int16_t top = 0;          // the first name shown
    NameNode* list = nullptr;
    Button* scroll_bar = nullptr;
    Button* list_button = nullptr;
    ListRedrawFn redraw = nullptr;
};

// Lines a list button of height h shows.
inline int list_lines(int h) {
    return (h - 2) / 8;
}

// Counts the list, keeps the top within it and sizes and places the knob. The scroll bar and
// the list button get the state as their data.
void list_init(ListState& state, NameNode* list, Button* scroll_bar, Button* list_button, int page,
               ListRedrawFn redraw);
// Keeps the top within the list, places the knob and draws the list and the scroll bar.
void list_refresh(Button* scroll_bar, Button* list_button);
// Moves the list's top, kept within the list, and shows the list when it moved.
void list_move_top(ListState& state, int top);

void see_list(Button* b);
void see_scroll_bar(Button* b);
// A press above or below the knob pages while the button is held; the knob itself is dragged,
// the list following it as it moves.
void feel_scroll_bar(Button* b);
// As feel_scroll_bar, but a drag redraws only the bar and shows the list once at its end.
void feel_scroll_bar_deferred(Button* b);
// The node whose line is under the pointer, shown inverted until the button is released; null
// below the last name.
NameNode* list_pick(Button* b);
const char* list_pick_name(Button* b);
// Arrow buttons: draw a framed arrow; a press moves the list a line at a time while held.
void see_list_up(Button* b);
void see_list_down(Button* b);
void feel_list_up(Button* b);
void feel_list_down(Button* b);

}  // namespace kx
