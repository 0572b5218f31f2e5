// Fonts for typed text: a bitmap strip with a table of glyph start columns, measured and drawn
// for text layout, the text tool and titling. A font file's reader fills the same record, so a
// loaded font and the built-in "SYSTEM" font are measured and drawn by the same code.
#pragma once

#include <cstdint>

#include "raster/fn_ref.h"
#include "raster/screen.h"

namespace kx {

// The type a font's id word is turned into when the font is loaded.
enum FontType : uint16_t {
    kFontProportional = 0,  // glyph widths from the offset table
    kFontFixed = 1,         // every character advances by max_char_width
    kFontKerned = 2,        // advances and kerns from the horizontal table
};

// An entry of the horizontal table that marks a character without a glyph of its own: it is
// drawn with the extra glyph stored after the last one.
inline constexpr uint16_t kMissingGlyph = 0xFFFF;

struct Font {
    uint16_t type = kFontProportional;
    uint16_t first = 0;  // first character code with a glyph
    uint16_t last = 0;   // last character code with a glyph; last >= first
    int16_t max_char_width = 0;
    int16_t right_offset = 0;  // added to every kern of a kerned font
    uint16_t form_width = 0;   // bytes per strip row
    uint16_t form_height = 0;  // strip rows: the font's height
    // last - first + 2 entries: glyph c occupies strip columns offsets[c - first] up to
    // offsets[c - first + 1]; the last entry starts the extra glyph of a kerned font.
    const uint16_t* offsets = nullptr;
    // form_height rows of form_width bytes, one bit per pixel, most significant bit leftmost.
    const uint8_t* strip = nullptr;
    // Kerned fonts: last - first + 2 entries, low byte the signed kern applied when the
    // character follows another, high byte the signed advance; null for the other types.
    const uint16_t* hor_table = nullptr;
};

inline constexpr char kSystemFontName[] = "SYSTEM";
// The built-in font: the menu font's strip, every character 6 pixels wide and 6 high.
const Font& system_font();

// Width of the first character of text, including its kern against the character after it.
int char_width(const Font& font, const char* text);
// The sum of char_width over the first n characters (fewer when the text ends first).
int string_width(const Font& font, const char* text, int n);
int text_width(const Font& font, const char* text);
int space_width(const Font& font);
// The distance from one line of text to the next: the height and a quarter of it.
int line_step(const Font& font);

// Puts one set pixel of a glyph on the screen text is drawn into: painting passes its ink's
// dot here, previews and menus a plain clipped write.
using GlyphPlot = FnRef<void(Screen& screen, int x, int y, uint8_t colour)>;
void plot_on_screen(Screen& screen, int x, int y, uint8_t colour);

// Draws the first character of text with its top-left at (x, y); returns its advance.
int draw_char(Screen& screen, const Font& font, const char* text, int x, int y, uint8_t colour,
              GlyphPlot plot);
// Draws text left to right with its top at y.
void draw_string(Screen& screen, const Font& font, const char* text, int x, int y, uint8_t colour,
                 GlyphPlot plot);

}  // namespace kx
