// "SYSTEM": the font the text tool uses when no font file is loaded. It draws every code from
// the menu font's strip, lower case with its own glyphs.
#include <array>

#include "ui/text/font.h"
#include "ui/text/menu_font.h"

namespace kx {
namespace {

constexpr int kCodes = 256;

// Every glyph starts 6 columns after the one before; the last entry closes glyph 255.
constexpr std::array<uint16_t, kCodes + 1> build_offsets() {
    std::array<uint16_t, kCodes + 1> offsets{};
    for (int i = 0; i <= kCodes; ++i) offsets[size_t(i)] = uint16_t(i * kMenuCharWidth);
    return offsets;
}
constexpr std::array<uint16_t, kCodes + 1> kOffsets = build_offsets();
static_assert(kOffsets.back() == kMenuFontRowBytes * 8);

}  // namespace

const Font& system_font() {
    static const Font font{
        .type = kFontProportional,
        .first = 0,
        .last = kCodes - 1,
        .max_char_width = 5,
        .right_offset = 3,
        .form_width = kMenuFontRowBytes,
        .form_height = kMenuFontRows,
        .offsets = kOffsets.data(),
        .strip = menu_font_strip(),
        .hor_table = nullptr,
    };
    return font;
}

}  // namespace kx
