// Font files: bitmap fonts of an 88-byte header, a table of glyph start columns, the glyph strip
// and, for kerned fonts, a table of advances and kerns. One font is current: a loaded font, or
// the built-in "SYSTEM" font when none is loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/text/font.h"

namespace kx {

inline constexpr size_t kFontHeaderBytes = 88;
// Font ids of the header's first word.
inline constexpr uint16_t kFontIdKerned = 0x9000;
inline constexpr uint16_t kFontIdFixed = 0xB000;
// Header flag: the bytes of every 16-bit word of the strip are stored swapped.
inline constexpr uint16_t kFontFlagSwapped = 4;
inline constexpr char kFontSuffix[] = ".FNT";

// The header fields this program uses, read field by field from the file.
struct FontHeader {
    uint16_t id = 0;
    uint16_t point_size = 0;
    char face_name[32] = {};
    uint16_t first = 0;
    uint16_t last = 0;
    int16_t max_char_width = 0;
    int16_t right_offset = 0;
    uint16_t flags = 0;
    uint16_t form_width = 0;
    uint16_t form_height = 0;
};
FontHeader decode_font_header(const uint8_t* bytes);
void encode_font_header(const FontHeader& header, uint8_t* bytes);

// A font with its tables in memory.
struct LoadedFont {
    FontHeader header;
    std::vector<uint16_t> offsets;
    std::vector<uint8_t> strip;
    std::vector<uint16_t> hor_table;  // empty unless the font is kerned
    Font font;                        // the record the measuring and drawing code reads
};

// Parses a whole font file held in memory; false when it is not a font this program can use
// (short, or its tables inconsistent). The font record of `out` points into its own vectors.
bool font_parse(const uint8_t* data, size_t size, LoadedFont* out);

// Loads a font file as the current font; on any failure (after its message: "Bad font file
// format", or the file services' own) the built-in font is current and false comes back.
bool font_load(const std::string& path);
// Loads "<name>.FNT" from the font directory when it exists (the built-in font is current when
// it fails to load, and the name stays); otherwise the built-in font is current and the font
// name of the settings becomes "SYSTEM".
void font_use(const std::string& name);
// Frees a loaded font; the built-in font is current.
void font_release();
const Font& current_font();

// The greatest width of a character code first .. last - 1, at least 1.
int widest_char(const Font& font);

// The font directory: the configuration's, or the folder of the fonts shipped with the program
// while the configuration names none.
std::string font_directory();
// dir joined with a file name, with one backslash between them.
std::string join_dos_path(const std::string& dir, const std::string& name);

}  // namespace kx
