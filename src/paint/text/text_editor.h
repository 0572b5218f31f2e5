// The text editor of the TEXT tool and its REUSE and EDIT buttons: the text of the text buffer
// shown in the text window over the picture the undo screen holds, with a cursor and the
// editing keys; the box can be moved or dragged anew. It ends on a right press, leaving the text
// in the scratch text file.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/text/font.h"

namespace kx {

inline constexpr int kTabSpaces = 4;

// Runs the editor on the text buffer (made when there is none) with the current font; 0 when no
// buffer could be had and the editor did not start.
int run_text_editor();

// How many lines of the font a box of this height shows: the times the font height fits when
// stepping down by the line step; at least 1.
int lines_in_height(const Font& font, int height);

// The first line the editor shows; the TEXT tool paints from there.
int editor_first_line();
// A new text starts with the cursor and the first line shown at its beginning.
void reset_editor_position();

// Where each laid-out line of the text starts: the text cut at the box width as the box draws
// it, and one empty line more when the text is empty or ends with a newline, for the cursor.
std::vector<int> text_line_starts(const Font& font, const char* text, int box_width);
// The line holding a cursor position.
int line_of(const std::vector<int>& starts, int position);
// The last position of line i the cursor can stand on: before its newline, or before the start
// of the next line when the line was wrapped; the text's end on the last line.
int line_end(const std::vector<int>& starts, int length, int i);

// The effect of one editing key on a cursor position, without drawing: the keys that move.
// Returns the new position; `lines_shown` is a page for PgUp and PgDn.
int move_cursor(uint16_t key, int position, const Font& font, const char* text, int length,
                int box_width, int lines_shown);
// The keys that change the text of the text buffer at the cursor position, which moves with
// the change; false for a key that does not edit.
bool edit_key(uint16_t key, int* position);

}  // namespace kx
