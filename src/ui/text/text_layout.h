// Prose laid out in a box: cut into chunks (a word with the blanks after it, or a newline),
// packed into lines no wider than the box, and drawn left-aligned, right-aligned, centred or
// justified. The same walk counts lines for scrolling titles and skips them for scrolling text.
#pragma once

#include <array>

#include "raster/screen.h"
#include "ui/text/font.h"

namespace kx {

inline constexpr int kLineBytes = 256;
using LineBuffer = std::array<char, kLineBytes>;
// The characters a line or a chunk holds, leaving room for a newline's replacement and the NUL.
inline constexpr int kLineChars = kLineBytes - 2;

enum Justify : int {
    kJustifyLeft = 0,
    kJustifyRight = 1,
    kJustifyCentre = 2,
    kJustifyFill = 3,  // the slack spread between every pair of characters
};

// Copies the chunk at text into output (NUL-terminated) and its width into out_width; returns
// the position after the chunk, or null at the end of the text. A word wider than the box is
// cut where it stops fitting.
const char* next_chunk(const char* text, LineBuffer& output, const Font& font, int box_width,
                       int& out_width);

// Fills line with the chunks that fit in the box from text on; a newline ends the line and is
// stored as newline_replacement (0 leaves it out). Returns where the next line starts, or null
// when the text (null or empty) has no more lines.
const char* next_line(const Font& font, const char* text, int box_width, LineBuffer& line,
                      char newline_replacement);

int count_lines(const Font& font, const char* text, int box_width);

// Draws the lines of text from line skip_lines on, one line step apart from y down, as long as
// the rest of the box height still holds a whole line.
void draw_text_box(Screen& screen, const Font& font, const char* text, int x, int y, int box_width,
                   int box_height, uint8_t colour, GlyphPlot plot, int skip_lines,
                   int justification);

// Draws one line of next_line's making in a box of box_width from x. A justified line that
// ended with a newline is drawn left-aligned; unknown justifications draw left-aligned too.
void draw_line(Screen& screen, const Font& font, const char* line, int x, int y, int box_width,
               uint8_t colour, GlyphPlot plot, int justification);

}  // namespace kx
