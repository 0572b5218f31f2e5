// The font converter on a PCF font written here: three glyphs, stored in either bit and byte
// order, read back through the program's own font reader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "paint/text/font_file.h"
#include "support/test_env.h"

namespace kx {
namespace {

// A PCF table type is a single bit, and pcf_font() writes it as the type word of that table's
// directory entry.
constexpr uint32_t kMetrics = 1u << 2;
constexpr uint32_t kBitmaps = 1u << 3;
constexpr uint32_t kEncodings = 1u << 5;

// A growing byte buffer whose msb flag picks the byte order of the words appended after it is set.
// Changing the flag midway leaves earlier bytes alone, which bitmaps_table() relies on.
struct Bytes {
    std::vector<uint8_t> b;
    bool msb = false;
    void u8(int v) { b.push_back(uint8_t(v)); }
    void u16(int v) {
        if (msb) {
            u8(v >> 8);
            u8(v);
        } else {
            u8(v);
            u8(v >> 8);
        }
    }
    void u32(uint32_t v) {
        if (msb) {
            // The halves are ordered here and the bytes within them by u16(), so both must follow
            // the same flag: 0x01020304 becomes 01 02 03 04 with msb and 04 03 02 01 without.
            u16(int(v >> 16));
            u16(int(v & 0xFFFF));
        } else {
            u16(int(v & 0xFFFF));
            u16(int(v >> 16));
        }
    }
};

// Glyph 0 is a space (advance 4, no pixels), glyph 1 'A': 3 columns, ascent 3, descent 1,
// drawn one column in from its origin, advance 5; rows "#.#", "###", "#.#", ".#.".
constexpr uint8_t kRowsMsb[] = {0xA0, 0xE0, 0xA0, 0x40};

// Six 16-bit values per glyph: left bearing, right bearing, advance, ascent, descent, attributes.
// For 'A', 1, 4, 5, 3, 1 give 4 - 1 = 3 columns and 3 + 1 = 4 rows, which must match kRowsMsb.
std::vector<uint8_t> metrics_table() {
    Bytes t;
    t.u32(0);
    t.u32(2);
    for (int v : {0, 0, 4, 0, 0, 0}) t.u16(v);
    for (int v : {1, 4, 5, 3, 1, 0}) t.u16(v);
    return t.b;
}

// Bit i moves to bit 7 - i, so the row 0xA0 becomes 0x05.
uint8_t reversed(uint8_t b) {
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i) out = uint8_t(out | (((b >> i) & 1) << (7 - i)));
    return out;
}

// format: byte order bit 2, bit order bit 3, row padding in the low two bits.
std::vector<uint8_t> bitmaps_table(uint32_t format) {
    Bytes t;
    t.u32(format);
    // Set after the format word has gone out: that word is little-endian in either format, and
    // what follows obeys it.
    t.msb = (format & 4) != 0;
    // The low two bits are a power of two: 2 pads a row to 4 bytes, 0 leaves it at 1.
    const int pad = 1 << (format & 3);
    t.u32(2);
    // Both glyphs start at offset 0, because the space has no rows and takes no bytes.
    t.u32(0);
    t.u32(0);
    // PCF holds one total size per possible row padding. All four get the size of the padding in
    // use, 4 rows * pad.
    for (int i = 0; i < 4; ++i) t.u32(uint32_t(4 * pad));
    for (uint8_t row : kRowsMsb) {
        t.u8((format & 8) ? row : reversed(row));
        for (int i = 1; i < pad; ++i) t.u8(0);
    }
    return t.b;
}

// Codes 32 and 65 have glyphs; every other code falls back to the default character 'A'.
std::vector<uint8_t> encodings_table() {
    Bytes t;
    t.u32(0);
    // First and last low byte, first and last high byte, then the default code. The range 32 to 66
    // calls for exactly 35 indices after it, and 0xFFFF marks a code without a glyph.
    for (int v : {32, 66, 0, 0, 65}) t.u16(v);
    for (int c = 32; c <= 66; ++c) t.u16(c == 32 ? 0 : c == 65 ? 1 : 0xFFFF);
    return t.b;
}

std::vector<uint8_t> pcf_font(uint32_t bitmap_format) {
    const std::vector<std::pair<uint32_t, std::vector<uint8_t>>> tables = {
        {kMetrics, metrics_table()},
        {kBitmaps, bitmaps_table(bitmap_format)},
        {kEncodings, encodings_table()}};
    Bytes f;
    for (int c : {1, int('f'), int('c'), int('p')}) f.u8(c);
    f.u32(uint32_t(tables.size()));
    // Bodies start after the 8-byte header and one 16-byte entry per table: 8 + 16 * 3 = 56. The
    // 32-byte metrics table then puts the bitmaps at 88.
    uint32_t offset = uint32_t(8 + 16 * tables.size());
    for (const auto& [type, body] : tables) {
        f.u32(type);
        f.u32(0);
        f.u32(uint32_t(body.size()));
        f.u32(offset);
        offset += uint32_t(body.size());
    }
    // The bodies must follow in directory order, or the offsets written above point at the wrong
    // tables.
    for (const auto& entry : tables)
        f.b.insert(f.b.end(), entry.second.begin(), entry.second.end());
    return f.b;
}

// The arguments pass through a shell, so callers quote their paths. The result is a raw system()
// status, fit for comparing with zero but not an exit code.
int run_converter(const std::string& arguments) {
    return std::system(
        (test::tool_path("kinetra-fontconv") + " " + arguments + " 2>/dev/null").c_str());
}

// form_width counts bytes per row, and the leftmost pixel is the high bit of its byte.
bool strip_bit(const LoadedFont& f, int row, int col) {
    return f.strip[size_t(row * f.header.form_width + col / 8)] & (0x80 >> (col % 8));
}

std::string glyph_row(const LoadedFont& f, int code, int row) {
    std::string out;
    const int i = code - f.header.first;
    for (int c = f.offsets[size_t(i)]; c < f.offsets[size_t(i) + 1]; ++c)
        out += strip_bit(f, row, c) ? '#' : '.';
    return out;
}

TEST(FontConvert, GlyphsKeepTheirPixelsBearingAndAdvanceInEitherBitOrder) {
    // The first format is most significant first for bytes and bits with 4-byte rows; the second
    // is least significant first with 1-byte rows.
    for (uint32_t format : {0x0Cu | 2u, 0u}) {
        SCOPED_TRACE(format);
        const std::string dir = test::make_temp_dir();
        const std::vector<uint8_t> pcf = pcf_font(format);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the converter opens it.
        std::ofstream(dir + "/in.pcf", std::ios::binary)
            .write(reinterpret_cast<const char*>(pcf.data()), std::streamsize(pcf.size()));
        ASSERT_EQ(run_converter("--first 32 --last 66 '" + dir + "/in.pcf' '" + dir + "/OUT.FNT'"),
                  0);
        const std::vector<uint8_t> bytes = test::read_host_bytes(dir + "/OUT.FNT");
        LoadedFont f;
        ASSERT_TRUE(font_parse(bytes.data(), bytes.size(), &f));
        EXPECT_EQ(f.font.type, kFontProportional);
        EXPECT_EQ(f.header.first, 32);
        EXPECT_EQ(f.header.last, 66);
        EXPECT_EQ(f.header.form_height, 4);
        EXPECT_EQ(char_width(f.font, " "), 4);
        EXPECT_EQ(char_width(f.font, "A"), 5);
        // The advance of 5 becomes the glyph's width: one blank column of bearing, the three drawn
        // ones, and one blank to fill up.
        const std::vector<std::string> expected = {".#.#.", ".###.", ".#.#.", "..#.."};
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(glyph_row(f, 'A', row), expected[size_t(row)]) << row;
            EXPECT_EQ(glyph_row(f, 'B', row), expected[size_t(row)]) << row;  // the default
            EXPECT_EQ(glyph_row(f, ' ', row), "....") << row;
        }
    }
}

TEST(FontConvert, RefusesWhatIsNotAFontAndBadArguments) {
    const std::string dir = test::make_temp_dir();
    std::ofstream(dir + "/junk.pcf") << "not a font at all";
    EXPECT_NE(run_converter("'" + dir + "/junk.pcf' '" + dir + "/OUT.FNT'"), 0);
    EXPECT_NE(run_converter("'" + dir + "/missing.pcf' '" + dir + "/OUT.FNT'"), 0);
    EXPECT_NE(run_converter("--first 90 --last 80 a b"), 0);
    EXPECT_NE(run_converter("only-one-file"), 0);
}

// The fonts shipped with the program load as the program's fonts.
TEST(FontConvert, ShippedFontsAreReadableFontsOfDifferentHeights) {
    std::vector<int> heights;
    for (const char* name : {"5X7.FNT", "6X13.FNT", "10X20.FNT"}) {
        const std::vector<uint8_t> bytes =
            test::read_host_bytes(test::source_path("data/fonts/") + name);
        LoadedFont f;
        ASSERT_TRUE(font_parse(bytes.data(), bytes.size(), &f)) << name;
        EXPECT_EQ(f.header.first, 32);
        heights.push_back(f.header.form_height);
    }
    EXPECT_EQ(heights, (std::vector<int>{7, 13, 20}));
}

}  // namespace
}  // namespace kx
