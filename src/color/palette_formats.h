// Palettes in the text formats pixel artists keep them in, beside the program's own ".COL":
// GIMP's ".GPL", JASC's ".PAL" and ".HEX" (one RRGGBB a line). The name's extension chooses the
// format; any other name is a ".COL" file.
//
// Their components are 8-bit, the colour map's 6-bit: 0..255 becomes 0..63 rounded to the
// nearest, (v * 63 + 127) / 255, and 0..63 becomes 0..255 by repeating its top bits,
// (v << 2) | (v >> 4), so 63 is written as 255 and every value written reads back as it was.
//
// A file of up to 256 colours fills the map's first entries in its order and leaves the others
// black. A longer one is fitted: its colours, each once, in its order, and when more than 256 of
// those are left, the 256 that lie furthest apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "raster/screen.h"

namespace kx {

enum class PaletteFormat { col, gimp, jasc, hex };

PaletteFormat palette_format_of(const std::string& name);

// The bytes of a whole file of one of the text formats as a colour map. False, with the map as
// it was, when they are not of that format or hold no colour; *bad_line is then the line (from
// 1) where they went wrong, or 0 when every line was sound and none was a colour.
bool palette_text_parse(PaletteFormat format, const uint8_t* bytes, size_t size, ColorMap* map,
                        int* bad_line);
// The text of a file of one of the text formats holding the map's 256 colours; `title` is the
// palette's name where the format keeps one.
std::string palette_text_format(PaletteFormat format, const ColorMap& map,
                                const std::string& title);

// Reads or writes a palette file of the format its name asks for. False after the message, with
// the map (and an older file) as they were.
bool palette_read_any(const std::string& name, ColorMap* map);
bool palette_write_any(const std::string& name, const ColorMap& map);

}  // namespace kx
