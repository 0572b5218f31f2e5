// Small font files built by the tests: glyph i is a solid block of widths[i] columns, and a
// kerned font's extra glyph, after the last one, sets only its top row.
#pragma once

#include <cstdint>
#include <vector>

#include "base/byte_order.h"
#include "paint/text/font_file.h"

namespace kx::test {

struct FontSpec {
    uint16_t id = 0;
    uint16_t first = 'A';
    std::vector<int> widths = {3, 5, 2};  // one per code first .. first + size - 1
    uint16_t height = 4;
    int extra_width = 0;                   // columns of the extra glyph
    std::vector<uint16_t> hor_table = {};  // kerned fonts: one entry per table entry
    uint16_t flags = 0;
    int16_t max_char_width = 7;
    int16_t right_offset = 0;
};

inline void set_bit(std::vector<uint8_t>& strip, int row_bytes, int row, int col) {
    strip[size_t(row * row_bytes + col / 8)] |= uint8_t(0x80 >> (col % 8));
}

inline std::vector<uint8_t> build_font(const FontSpec& spec) {
    FontHeader h;
    h.id = spec.id;
    h.first = spec.first;
    h.last = uint16_t(spec.first + spec.widths.size() - 1);
    h.max_char_width = spec.max_char_width;
    h.right_offset = spec.right_offset;
    h.flags = spec.flags;
    h.form_height = spec.height;
    std::vector<uint16_t> offsets{0};
    for (int w : spec.widths) offsets.push_back(uint16_t(offsets.back() + w));
    const int columns = offsets.back() + spec.extra_width;
    h.form_width = uint16_t((columns + 7) / 8);
    std::vector<uint8_t> strip(size_t(h.form_width) * h.form_height, 0);
    for (size_t g = 0; g < spec.widths.size(); ++g) {
        for (int row = 0; row < h.form_height; ++row) {
            for (int c = offsets[g]; c < offsets[g + 1]; ++c) set_bit(strip, h.form_width, row, c);
        }
    }
    for (int c = offsets.back(); c < columns; ++c) set_bit(strip, h.form_width, 0, c);
    if (spec.flags & kFontFlagSwapped) {
        for (size_t i = 0; i + 1 < strip.size(); i += 2) std::swap(strip[i], strip[i + 1]);
    }
    std::vector<uint8_t> bytes(kFontHeaderBytes);
    encode_font_header(h, bytes.data());
    auto put_word = [&](uint16_t w) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    };
    for (uint16_t o : offsets) put_word(o);
    bytes.insert(bytes.end(), strip.begin(), strip.end());
    for (uint16_t e : spec.hor_table) put_word(e);
    return bytes;
}

// A kerned table entry: the advance in the high byte, the kern in the low one.
inline uint16_t hor_entry(int advance, int kern) {
    return uint16_t((uint8_t(int8_t(advance)) << 8) | uint8_t(int8_t(kern)));
}

}  // namespace kx::test
