#include "ui/text/text_layout.h"

#include <cstring>

namespace kx {
namespace {

constexpr int kTabSpaces = 4;

bool ends_word(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0;
}

bool is_trailing_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// The blanks after a word go in while they fit; a tab is four spaces and is used up even when
// only some of them fit.
const char* take_blanks(const char* text, LineBuffer& output, int& length, int& sum,
                        const Font& font, int box_width) {
    const int space = space_width(font);
    auto fits = [&] { return length < kLineChars && sum + space <= box_width; };
    auto put_space = [&] {
        output[size_t(length++)] = ' ';
        sum += space;
    };
    for (;; ++text) {
        if (*text == '\t') {
            for (int i = 0; i < kTabSpaces; ++i) {
                if (!fits()) return text + 1;
                put_space();
            }
        } else if (*text == ' ') {
            // Deliberate: a space wider than the box still moves the text on, alone on its line.
            if (!fits() && length > 0) return text;
            put_space();
        } else {
            return text;
        }
    }
}

// To the nearest whole number, halves away from zero.
int rounded_div(int numerator, int denominator) {
    const int half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
}

// Every character moves on by its share of the slack, the first not at all and the last by all
// of it.
void draw_spread(Screen& screen, const Font& font, const char* line, int length, int x, int y,
                 int slack, uint8_t colour, GlyphPlot plot) {
    const int gaps = length - 1;
    int natural = 0;
    for (int i = 0; i < length; ++i) {
        const int shift = rounded_div(slack * i, gaps);
        natural += draw_char(screen, font, line + i, x + natural + shift, y, colour, plot);
    }
}

}  // namespace

const char* next_chunk(const char* text, LineBuffer& output, const Font& font, int box_width,
                       int& out_width) {
    out_width = 0;
    output[0] = 0;
    if (*text == 0) return nullptr;
    if (*text == '\n' || *text == '\r') {
        output[0] = *text;
        output[1] = 0;
        return text + 1;
    }
    int length = 0;
    int sum = 0;
    for (; !ends_word(*text); ++text) {
        const int width = char_width(font, text);
        // Deliberate: a word's first character goes in even when it is wider than the box, so
        // that the text always moves on and such a character stands alone on its line.
        const bool too_wide = length > 0 && sum + width > box_width;
        // Deliberate: a word longer than a line buffer holds is cut where the buffer is full.
        const bool buffer_full = length == kLineChars;
        if (too_wide || buffer_full) break;
        output[size_t(length++)] = *text;
        sum += width;
    }
    if (ends_word(*text)) text = take_blanks(text, output, length, sum, font, box_width);
    output[size_t(length)] = 0;
    out_width = sum;
    return text;
}

const char* next_line(const Font& font, const char* text, int box_width, LineBuffer& line,
                      char newline_replacement) {
    line[0] = 0;
    if (text == nullptr || *text == 0) return nullptr;
    size_t length = 0;
    int sum = 0;
    LineBuffer chunk;
    for (;;) {
        int width = 0;
        const char* after = next_chunk(text, chunk, font, box_width, width);
        if (after == nullptr) return text;
        // Deliberate: a newline is taken before the width is looked at, so that it stays with a
        // character too wide for the box instead of making a blank line of its own.
        if (chunk[0] == '\n') {
            line[length] = newline_replacement;
            line[length + 1] = 0;
            return after;
        }
        const size_t chunk_length = std::strlen(chunk.data());
        if (length > 0 && sum + width > box_width) return text;
        // Deliberate: a chunk that would outgrow the line buffer starts the next line.
        if (length + chunk_length > size_t(kLineChars)) return text;
        std::memcpy(line.data() + length, chunk.data(), chunk_length + 1);
        length += chunk_length;
        sum += width;
        text = after;
    }
}

int count_lines(const Font& font, const char* text, int box_width) {
    LineBuffer line;
    int calls = 0;
    do {
        ++calls;
        text = next_line(font, text, box_width, line, 0);
    } while (text != nullptr);
    return calls - 1;
}

void draw_text_box(Screen& screen, const Font& font, const char* text, int x, int y, int box_width,
                   int box_height, uint8_t colour, GlyphPlot plot, int skip_lines,
                   int justification) {
    const int step = line_step(font);
    LineBuffer line;
    // Lines keep their newline, so that a justified line knows it ended a paragraph.
    while ((text = next_line(font, text, box_width, line, '\n')) != nullptr) {
        if (skip_lines > 0) {
            --skip_lines;
            continue;
        }
        draw_line(screen, font, line.data(), x, y, box_width, colour, plot, justification);
        box_height -= step;
        if (box_height < font.form_height) return;
        y += step;
    }
}

void draw_line(Screen& screen, const Font& font, const char* line, int x, int y, int box_width,
               uint8_t colour, GlyphPlot plot, int justification) {
    LineBuffer shown;
    size_t length = 0;
    for (; length < size_t(kLineBytes - 1) && line[length]; ++length) shown[length] = line[length];
    const bool ended_with_newline = length > 0 && shown[length - 1] == '\n';
    const bool aligned = justification >= kJustifyRight && justification <= kJustifyFill;
    if (aligned) {
        while (length > 0 && is_trailing_blank(shown[length - 1])) --length;
    } else if (ended_with_newline) {
        // Deliberate: the newline that ends a line is a mark, not a character, and is never
        // drawn as a glyph.
        --length;
    }
    shown[length] = 0;
    const int slack = box_width - text_width(font, shown.data());
    switch (justification) {
        case kJustifyRight:
            draw_string(screen, font, shown.data(), x + slack, y, colour, plot);
            return;
        case kJustifyCentre:
            draw_string(screen, font, shown.data(), x + slack / 2, y, colour, plot);
            return;
        case kJustifyFill:
            if (!ended_with_newline && length > 1) {
                draw_spread(screen, font, shown.data(), int(length), x, y, slack, colour, plot);
                return;
            }
            break;
        default:
            break;
    }
    draw_string(screen, font, shown.data(), x, y, colour, plot);
}

}  // namespace kx
