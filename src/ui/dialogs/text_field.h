// The text field: one line of editable text in a button, wider texts scrolling inside it. The
// button's `data` is its TextField.
#pragma once

#include <cstdint>

#include "ui/widgets/button.h"

namespace kx {

struct TextField {
    int16_t dx = 0, dy = 0;    // where the text starts inside the button
    int16_t visible = 0;       // characters that fit in the field
    int16_t capacity = 0;      // the longest text
    int16_t length = 0;        // the text's length now
    char* text = nullptr;      // capacity + 1 bytes
    char* previous = nullptr;  // capacity + 1 bytes that get the text as editing starts, or null
    int16_t cursor = 0;        // 0 .. length
    int16_t scroll = 0;        // the first character shown
    // While the field is edited, a key it has no use for (one without a character that is none
    // of its editing keys) goes here; null for none.
    void (*other_key)(uint16_t key) = nullptr;
};

// Draws the field with its text and the idle cursor (a line before the cursor's character).
void see_text_field(Button* b);
// Edits the text until Enter (1) or a press outside the field (0; the press is seen again by
// the next poll, so the caller gets the same click).
int edit_text_field(Button* b);
// Length from the text, cursor at the end (kept inside the field), scrolled to the start.
void text_field_reset(TextField& field);
// Puts a new text in the field, keeping the old one in `previous` when there is one.
void text_field_set(const char* text, Button* field);
// Exchanges the text and `previous`, showing the undo button pressed for a moment.
void text_field_undo(Button* undo, Button* field);

}  // namespace kx
