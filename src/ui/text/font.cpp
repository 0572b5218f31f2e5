#include "ui/text/font.h"

#include <algorithm>

namespace kx {
namespace {

// The entry of the offset table where the extra glyph of a kerned font starts.
int extra_glyph_entry(const Font& font) {
    return font.last - font.first + 1;
}

int strip_columns(const Font& font) {
    return font.form_width * 8;
}

bool uses_hor_table(const Font& font) {
    return font.type == kFontKerned && font.hor_table != nullptr;
}

int kern_of(uint16_t entry) {
    return int8_t(entry & 0xFF);
}
int advance_of(uint16_t entry) {
    return int8_t(entry >> 8);
}

// The glyph a code is measured by: a code above the last counts as a space.
// Deliberate: codes are taken as unsigned bytes and the index is kept inside the tables, so
// that codes 128 to 255 measure as the glyphs they draw and no code reads past a table's end.
int measure_index(const Font& font, uint8_t code) {
    const int c = code > font.last ? ' ' : code;
    if (c < font.first) return 0;
    return std::min(c - font.first, font.last - font.first);
}

// The glyph a code is drawn with: a code above the last draws as the last glyph, one below
// the first as the first.
int draw_index(const Font& font, uint8_t code) {
    const int c = std::min<int>(code, font.last);
    return c < font.first ? 0 : c - font.first;
}

// What a character adds when the next one is kerned against it: nothing at the end of the text
// or before a character without a glyph.
int kern_before(const Font& font, int next_index, bool next_exists) {
    if (!next_exists) return 0;
    const uint16_t entry = font.hor_table[next_index];
    return entry == kMissingGlyph ? 0 : font.right_offset + kern_of(entry);
}

int extra_glyph_width(const Font& font) {
    return strip_columns(font) - font.offsets[extra_glyph_entry(font)];
}

// Plots the set bits of strip columns start .. start + width - 1 with column start at x.
// Deliberate: columns outside the strip are never read, whatever a font's offset table says.
void draw_columns(Screen& screen, const Font& font, int start, int width, int x, int y,
                  uint8_t colour, GlyphPlot plot) {
    const int from = std::max(start, 0);
    const int to = std::min(start + width, strip_columns(font));
    for (int row = 0; row < font.form_height; ++row) {
        const uint8_t* bits = font.strip + row * font.form_width;
        for (int col = from; col < to; ++col) {
            if (bits[col >> 3] & (0x80 >> (col & 7)))
                plot(screen, x + col - start, y + row, colour);
        }
    }
}

}  // namespace

int char_width(const Font& font, const char* text) {
    const uint8_t code = uint8_t(text[0]);
    const uint8_t next = code ? uint8_t(text[1]) : 0;
    const int i = measure_index(font, code);
    if (uses_hor_table(font)) {
        const uint16_t entry = font.hor_table[i];
        if (entry == kMissingGlyph) return extra_glyph_width(font);
        return advance_of(entry) + kern_before(font, measure_index(font, next), next != 0);
    }
    if (font.type == kFontFixed) return font.max_char_width;
    return font.offsets[i + 1] - font.offsets[i];
}

int string_width(const Font& font, const char* text, int n) {
    int width = 0;
    for (int i = 0; i < n && text[i]; ++i) width += char_width(font, text + i);
    return width;
}

int text_width(const Font& font, const char* text) {
    int width = 0;
    for (; *text; ++text) width += char_width(font, text);
    return width;
}

int space_width(const Font& font) {
    return char_width(font, " ");
}

int line_step(const Font& font) {
    return font.form_height + (font.form_height + 3) / 4;
}

void plot_on_screen(Screen& screen, int x, int y, uint8_t colour) {
    if (x < 0 || y < 0 || x >= screen.width || y >= screen.height) return;
    screen.pixels[y * screen.row_bytes + x] = colour;
}

int draw_char(Screen& screen, const Font& font, const char* text, int x, int y, uint8_t colour,
              GlyphPlot plot) {
    const uint8_t code = uint8_t(text[0]);
    const uint8_t next = code ? uint8_t(text[1]) : 0;
    const int i = draw_index(font, code);
    if (uses_hor_table(font) && font.hor_table[i] == kMissingGlyph) {
        const int width = extra_glyph_width(font);
        draw_columns(screen, font, font.offsets[extra_glyph_entry(font)], width, x, y, colour,
                     plot);
        return width;
    }
    const int width = font.offsets[i + 1] - font.offsets[i];
    draw_columns(screen, font, font.offsets[i], width, x, y, colour, plot);
    if (uses_hor_table(font)) {
        return advance_of(font.hor_table[i]) + kern_before(font, draw_index(font, next), next != 0);
    }
    return font.type == kFontFixed ? font.max_char_width : width;
}

void draw_string(Screen& screen, const Font& font, const char* text, int x, int y, uint8_t colour,
                 GlyphPlot plot) {
    for (; *text; ++text) x += draw_char(screen, font, text, x, y, colour, plot);
}

}  // namespace kx
