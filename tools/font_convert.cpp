// kinetra-fontconv: converts a PCF bitmap font (as X11 ships them, gzipped or not) into the
// program's font format, keeping the character codes of a range (32 to 255 unless told).
//
//     kinetra-fontconv [--first N] [--last N] [--name FACE] INPUT.pcf[.gz] OUTPUT.FNT
//
// Every code of the range becomes a glyph as wide as the character's advance, its pixels placed
// by the character's bearing and baseline; a code the source has no glyph for takes its default
// character, or a blank as wide as a space. The result is read back by the program's own font
// reader before it is written.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/byte_order.h"
#include "paint/text/font_file.h"

namespace {

using kx::FontHeader;

// PCF table types are single bits, compared whole against the type field of a directory entry in
// find_table.
constexpr uint32_t kPcfMetrics = 1u << 2;
constexpr uint32_t kPcfBitmaps = 1u << 3;
constexpr uint32_t kPcfEncodings = 1u << 5;
// Drops the low byte of a format word, which holds byte order, bit order, padding and scan unit,
// and leaves the layout kind: 0x10C becomes 0x100, the compressed metrics.
constexpr uint32_t kFormatMask = 0xFFFFFF00u;
constexpr uint32_t kCompressedMetrics = 0x100u;
constexpr uint32_t kByteMsbFirst = 1u << 2;
constexpr uint32_t kBitMsbFirst = 1u << 3;
constexpr uint16_t kNoGlyph = 0xFFFF;

// Pixels relative to the character's origin on the baseline. The bitmap is right - left wide and
// ascent + descent high, while advance is the distance to the next character. With left 1, right 7
// and advance 8, six columns of ink start one pixel into an eight pixel cell.
struct Metrics {
    int left = 0, right = 0, advance = 0, ascent = 0, descent = 0;
};

struct Glyph {
    Metrics m;
    std::vector<uint8_t> rows;  // (ascent + descent) rows of row_bytes, most significant bit left
    int row_bytes = 0;
};

// Filled in order by read_metrics, read_bitmaps and read_encodings. Entries of index are either
// kNoGlyph or below glyphs.size(), so glyph_for can use them without a further check.
struct PcfFont {
    std::vector<Glyph> glyphs;
    std::vector<uint16_t> index;  // glyph of each code 0..255, or kNoGlyph
    uint16_t default_char = kNoGlyph;
};

// A table read with the byte order its format word names.
struct Reader {
    // Held by reference, so the bytes must outlive the reader.
    const std::vector<uint8_t>& data;
    size_t at;
    bool msb = false;
    bool ok = true;

    // Once a read runs past the end, ok stays false and every later read returns 0 without moving.
    // Callers can therefore make a run of reads and test ok once afterwards, before relying on the
    // values.
    bool need(size_t n) {
        if (at + n > data.size()) ok = false;
        return ok;
    }
    uint32_t u32() {
        if (!need(4)) return 0;
        const uint8_t* p = &data[at];
        at += 4;
        return msb ? uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]
                   : kx::get32le(p);
    }
    uint16_t u16() {
        if (!need(2)) return 0;
        const uint8_t* p = &data[at];
        at += 2;
        return msb ? uint16_t(p[0] << 8 | p[1]) : kx::get16le(p);
    }
    uint8_t u8() { return need(1) ? data[at++] : 0; }
    // The format word is always little-endian; it says how the rest of the table is stored.
    uint32_t format() {
        msb = false;
        const uint32_t f = u32();
        msb = (f & kByteMsbFirst) != 0;
        return f;
    }
};

// Fields stand in the order the directory stores them, which find_table depends on when it fills
// an entry.
struct TableEntry {
    uint32_t type, format, size, offset;
};

// gzread passes a file that isn't gzipped through unchanged, so both kinds of input take this
// path.
std::optional<std::vector<uint8_t>> read_gz(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    int got;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    gzclose(file);
    // The loop ends on 0 at the end of the data and on a negative result for an error; only the
    // latter discards what was gathered.
    if (got < 0) return std::nullopt;
    return bytes;
}

// Returns the first entry of the wanted type. The reader starts out little-endian, which is how
// the directory is stored. A count larger than the file can hold does no harm, since the loop
// stops as soon as the reader runs out of bytes.
std::optional<TableEntry> find_table(const std::vector<uint8_t>& data, uint32_t type) {
    Reader r{data, 0};
    if (data.size() < 8 || std::memcmp(data.data(), "\1fcp", 4) != 0) return std::nullopt;
    r.at = 4;
    const uint32_t count = r.u32();
    for (uint32_t i = 0; i < count && r.ok; ++i) {
        // Braces guarantee that the four reads happen from left to right; as ordinary function
        // arguments their order would be unspecified.
        TableEntry e{r.u32(), r.u32(), r.u32(), r.u32()};
        if (r.ok && e.type == type) return e;
    }
    return std::nullopt;
}

Metrics read_metric(Reader& r, bool compressed) {
    Metrics m;
    if (compressed) {
        // Compressed values are bytes biased by 0x80, giving -128 to 127: 0x80 means 0, 0x88 means
        // 8 and 0x7F means -1.
        m.left = int(r.u8()) - 0x80;
        m.right = int(r.u8()) - 0x80;
        m.advance = int(r.u8()) - 0x80;
        m.ascent = int(r.u8()) - 0x80;
        m.descent = int(r.u8()) - 0x80;
    } else {
        // The cast restores the sign of the 16-bit value, so 0xFFFF becomes -1.
        m.left = int16_t(r.u16());
        m.right = int16_t(r.u16());
        m.advance = int16_t(r.u16());
        m.ascent = int16_t(r.u16());
        m.descent = int16_t(r.u16());
        // Read and dropped so that the reader lands on the next 12-byte record.
        r.u16();  // attributes
    }
    return m;
}

// Sizes the glyph list that the other two table readers check against, so it has to run first.
bool read_metrics(const std::vector<uint8_t>& data, const TableEntry& t, PcfFont* font) {
    Reader r{data, t.offset};
    const uint32_t format = r.format();
    const bool compressed = (format & kFormatMask) == kCompressedMetrics;
    // The compressed layout also shortens the count, from 32 bits to 16.
    const uint32_t count = compressed ? r.u16() : r.u32();
    // Checked before the resize, so a damaged count can't ask for a huge list. Glyph numbers are
    // 16-bit, so no more than 65536 could be addressed anyway.
    if (!r.ok || count > 65536) return false;
    font->glyphs.resize(count);
    for (Glyph& g : font->glyphs) g.m = read_metric(r, compressed);
    return r.ok;
}

// Mirrors a byte, bit i moving to bit 7 - i: 0x06 becomes 0x60.
uint8_t reverse_bits(uint8_t b) {
    uint8_t out = 0;
    for (int i = 0; i < 8; ++i) out = uint8_t(out | (((b >> i) & 1) << (7 - i)));
    return out;
}

bool read_bitmaps(const std::vector<uint8_t>& data, const TableEntry& t, PcfFont* font) {
    Reader r{data, t.offset};
    const uint32_t format = r.format();
    const uint32_t count = r.u32();
    // Bitmaps are matched to metrics by position, so the two tables must agree on the number of
    // glyphs.
    if (!r.ok || count != font->glyphs.size()) return false;
    std::vector<uint32_t> offsets(count);
    for (uint32_t& o : offsets) o = r.u32();
    // One total size for each of the four possible row paddings; the low two bits of the format
    // pick the one that applies to the stored data.
    uint32_t sizes[4];
    for (uint32_t& s : sizes) s = r.u32();
    // Glyph offsets count from here, the first byte after the sizes.
    const size_t base = r.at;
    // Rows are padded to a multiple of pad bytes, and unit is the number of bytes in a scan unit.
    // Format 0x0E gives pad 4 and unit 1.
    const int pad = 1 << (format & 3);
    const int unit = 1 << ((format >> 4) & 3);
    const bool bit_msb = (format & kBitMsbFirst) != 0;
    const bool byte_msb = (format & kByteMsbFirst) != 0;
    if (!r.ok || base + sizes[format & 3] > data.size()) return false;
    for (uint32_t i = 0; i < count; ++i) {
        Glyph& g = font->glyphs[i];
        const int width = std::max(g.m.right - g.m.left, 0);
        const int height = std::max(g.m.ascent + g.m.descent, 0);
        // Rounds the width up to whole padding units: 9 pixels take 2 bytes with pad 1, (9 + 7) /
        // 8 * 1, but 4 bytes with pad 4, (9 + 31) / 32 * 4.
        const int stride = (width + pad * 8 - 1) / (pad * 8) * pad;
        g.row_bytes = stride;
        const size_t at = base + offsets[i];
        // The total checked above doesn't bound single offsets, so each glyph's own range is
        // tested before it is copied.
        if (at + size_t(stride) * height > data.size()) return false;
        g.rows.assign(data.begin() + long(at), data.begin() + long(at + size_t(stride) * height));
        // Units of more than one byte stored least significant byte first are put in order.
        if (unit > 1 && !byte_msb) {
            for (size_t u = 0; u + size_t(unit) <= g.rows.size(); u += size_t(unit))
                std::reverse(g.rows.begin() + long(u), g.rows.begin() + long(u) + unit);
        }
        if (!bit_msb) {
            for (uint8_t& b : g.rows) b = reverse_bits(b);
        }
    }
    return true;
}

// Builds the code to glyph map from a table of rows by first byte and columns by second byte.
// Needs the glyph list in place, because glyph numbers beyond it are turned into kNoGlyph.
bool read_encodings(const std::vector<uint8_t>& data, const TableEntry& t, PcfFont* font) {
    Reader r{data, t.offset};
    r.format();
    const int min2 = r.u16(), max2 = r.u16(), min1 = r.u16(), max1 = r.u16();
    font->default_char = r.u16();
    if (!r.ok || max2 < min2 || max1 < min1) return false;
    const int per_row = max2 - min2 + 1;
    std::vector<uint16_t> table(size_t(per_row) * size_t(max1 - min1 + 1));
    for (uint16_t& e : table) e = r.u16();
    if (!r.ok) return false;
    // From here on index has 256 entries, even when the font covers no code below 256; glyph_for
    // relies on that.
    font->index.assign(256, kNoGlyph);
    // Codes below 256 have a first byte of 0.
    if (min1 > 0) return true;
    for (int c = std::max(min2, 0); c <= std::min(max2, 255); ++c) {
        // With min1 at 0 the codes below 256 are the first row of the table, so the column alone
        // is the position: if min2 is 32, code 65 is entry 33.
        const uint16_t g = table[size_t(c - min2)];
        font->index[size_t(c)] = g < font->glyphs.size() ? g : kNoGlyph;
    }
    return true;
}

std::optional<PcfFont> read_pcf(const std::vector<uint8_t>& data) {
    const auto metrics = find_table(data, kPcfMetrics);
    const auto bitmaps = find_table(data, kPcfBitmaps);
    const auto encodings = find_table(data, kPcfEncodings);
    if (!metrics || !bitmaps || !encodings) return std::nullopt;
    PcfFont font;
    // Order matters: the bitmaps take their dimensions from the metrics, and the encodings check
    // glyph numbers against the list read_metrics sized.
    if (!read_metrics(data, *metrics, &font) || !read_bitmaps(data, *bitmaps, &font) ||
        !read_encodings(data, *encodings, &font))
        return std::nullopt;
    return font;
}

// Row and column must lie inside the glyph's bitmap. With row_bytes 2, row 3 and column 10 test
// mask 0x20 of byte 7.
bool bit_at(const Glyph& g, int row, int col) {
    return g.rows[size_t(row * g.row_bytes + col / 8)] & (0x80 >> (col % 8));
}

// The code must be 0 to 255. Returns null when neither the code nor the default character has a
// glyph. The pointer refers into font.glyphs and lasts only as long as that list is left alone.
const Glyph* glyph_for(const PcfFont& font, int code) {
    uint16_t g = font.index[size_t(code)];
    // A default character of 256 or more, including the kNoGlyph it starts with, has no entry in
    // index and is passed over.
    if (g == kNoGlyph && font.default_char < 256) g = font.index[font.default_char];
    return g == kNoGlyph ? nullptr : &font.glyphs[g];
}

struct Options {
    int first = 32;
    int last = 255;
    std::string face;
    std::string input, output;
};

// Lays the glyphs side by side in one bitmap strip, a cell per code, and writes header, offsets
// and strip in that order. Two passes are needed: the common ascent and descent, and the total
// width, must be known before the strip can be sized and drawn.
std::optional<std::vector<uint8_t>> convert(const PcfFont& font, const Options& o) {
    const Glyph* space = glyph_for(font, ' ');
    const int blank = space ? space->m.advance : 0;
    int ascent = 0, descent = 0;
    std::vector<const Glyph*> glyphs;
    for (int c = o.first; c <= o.last; ++c) {
        const Glyph* g = glyph_for(font, c);
        glyphs.push_back(g);
        if (g) {
            ascent = std::max(ascent, g->m.ascent);
            descent = std::max(descent, g->m.descent);
        }
    }
    // Has one entry more than there are codes, so cell i runs from offsets[i] up to offsets[i + 1]
    // and the last entry is the strip's width in pixels. Advances of 8, 6 and 8 give 0, 8, 14, 22,
    // and a form width of (22 + 7) / 8 = 3 bytes.
    std::vector<uint16_t> offsets{0};
    for (const Glyph* g : glyphs)
        offsets.push_back(uint16_t(offsets.back() + (g ? std::max(g->m.advance, 0) : blank)));
    FontHeader h;
    h.id = 0;
    h.point_size = uint16_t(ascent + descent);
    // A face name longer than the field is cut short and still terminated.
    std::snprintf(h.face_name, sizeof h.face_name, "%s", o.face.c_str());
    h.first = uint16_t(o.first);
    h.last = uint16_t(o.last);
    h.form_width = uint16_t((offsets.back() + 7) / 8);
    h.form_height = uint16_t(ascent + descent);
    for (const Glyph* g : glyphs) {
        if (g) h.max_char_width = int16_t(std::max<int>(h.max_char_width, g->m.advance));
    }
    std::vector<uint8_t> strip(size_t(h.form_width) * h.form_height, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph* g = glyphs[i];
        if (!g) continue;
        // Lines up all baselines: in a font with ascent 12, a glyph with ascent 9 starts at row 3.
        const int top = ascent - g->m.ascent;
        for (int row = 0; row < g->m.ascent + g->m.descent; ++row) {
            for (int col = 0; col < g->m.right - g->m.left; ++col) {
                const int x = offsets[i] + g->m.left + col;
                // Ink may reach outside the advance, for instance with a negative left bearing.
                // Cells touch, so such pixels are dropped, or they would show up in the
                // neighbouring character.
                if (!bit_at(*g, row, col) || x < offsets[i] || x >= offsets[i + 1]) continue;
                // Cells needn't start on a byte boundary, so one byte can hold parts of two
                // characters and bits are added with OR. Pixel 14 is mask 0x02 of byte 1.
                strip[size_t((top + row) * h.form_width + x / 8)] |= uint8_t(0x80 >> (x % 8));
            }
        }
    }
    std::vector<uint8_t> bytes(kx::kFontHeaderBytes);
    kx::encode_font_header(h, bytes.data());
    for (uint16_t off : offsets) {
        // Offsets are stored low byte first.
        bytes.push_back(uint8_t(off));
        bytes.push_back(uint8_t(off >> 8));
    }
    bytes.insert(bytes.end(), strip.begin(), strip.end());
    kx::LoadedFont check;
    if (!kx::font_parse(bytes.data(), bytes.size(), &check)) return std::nullopt;
    return bytes;
}

// Base 0 accepts decimal, hexadecimal and octal, so 32, 0x20 and 040 all mean a space. Empty text,
// trailing characters and values outside 0 to 255 are refused, leaving *code as it was. The upper
// limit keeps codes within PcfFont::index.
bool parse_code(const char* text, int* code) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 0);
    if (!*text || *end || v < 0 || v > 255) return false;
    *code = int(v);
    return true;
}

std::optional<Options> parse_args(int argc, char** argv) {
    Options o;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--first" || a == "--last") && i + 1 < argc) {
            if (!parse_code(argv[++i], a == "--first" ? &o.first : &o.last)) return std::nullopt;
        } else if (a == "--name" && i + 1 < argc) {
            o.face = argv[++i];
        } else {
            files.push_back(a);
        }
    }
    // The range is compared only after all arguments are in, so --first and --last may come in
    // either order.
    if (files.size() != 2 || o.last < o.first) return std::nullopt;
    o.input = files[0];
    o.output = files[1];
    // Without --name the face is the file name up to its first dot: fonts/6x13.pcf.gz gives 6x13.
    if (o.face.empty()) {
        const size_t slash = o.input.find_last_of('/');
        o.face = o.input.substr(slash == std::string::npos ? 0 : slash + 1);
        o.face = o.face.substr(0, o.face.find('.'));
    }
    return o;
}

}  // namespace

// Exits with 2 for bad arguments and 1 when reading, converting or writing fails. The output file
// is opened only after the conversion has succeeded, so a rejected font leaves an existing file
// untouched.
int main(int argc, char** argv) {
    const auto options = parse_args(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: kinetra-fontconv [--first N] [--last N] [--name FACE] INPUT.pcf[.gz] "
                     "OUTPUT.FNT\n");
        return 2;
    }
    const auto data = read_gz(options->input);
    if (!data) {
        std::fprintf(stderr, "%s: cannot be read\n", options->input.c_str());
        return 1;
    }
    const auto font = read_pcf(*data);
    if (!font) {
        std::fprintf(stderr, "%s: not a PCF font this converter reads\n", options->input.c_str());
        return 1;
    }
    const auto bytes = convert(*font, *options);
    if (!bytes) {
        std::fprintf(stderr, "%s: too large for a font of this program\n", options->input.c_str());
        return 1;
    }
    std::ofstream out(options->output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    // Closing flushes the buffer, so a write that fails only then, as on a full disk, is still
    // caught by the test below.
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot be written\n", options->output.c_str());
        return 1;
    }
    return 0;
}
