#include "paint/text/font_file.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/config.h"
#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/settings.h"
#include "platform/platform.h"

namespace kx {
namespace {

// Header field offsets of the stored record.
constexpr size_t kIdAt = 0;
constexpr size_t kPointSizeAt = 2;
constexpr size_t kFaceNameAt = 4;
constexpr size_t kFaceNameBytes = 32;
constexpr size_t kFirstAt = 36;
constexpr size_t kLastAt = 38;
constexpr size_t kMaxCharWidthAt = 50;
constexpr size_t kRightOffsetAt = 56;
constexpr size_t kFlagsAt = 66;
constexpr size_t kFormWidthAt = 80;
constexpr size_t kFormHeightAt = 82;
constexpr size_t kNextFontAt = 84;
static_assert(kFaceNameAt + kFaceNameBytes == kFirstAt);
static_assert(kNextFontAt + 4 == kFontHeaderBytes);

// A table holds a start column for each code and a closing end column, so 3 entries mean two
// codes, and a font of a single code is refused.
constexpr int kMinTableEntries = 3;
constexpr int kMaxTableEntries = 300;
// Strip columns are 16-bit offsets and the strip one block of at most 64K.
constexpr uint32_t kMaxStripColumns = 0xFFFF;
constexpr uint32_t kMaxStripBytes = 0xFFFF;
// Four bytes an entry allow for both 16-bit tables: 88 + 1200 + 65535 = 66823 bytes.
constexpr uint32_t kMaxFileBytes = kFontHeaderBytes + 4 * kMaxTableEntries + kMaxStripBytes;

constexpr char kBadFormat[] = "Bad font file format";

enum class ParseResult { ok, short_file, bad_format };

LoadedFont loaded;
bool font_loaded = false;

// Codes 32 to 126 give 96 entries. In int a last code below the first gives a number under 2,
// which parse refuses, and not a huge wrapped one.
int table_entries(const FontHeader& h) {
    return int(h.last) - int(h.first) + 2;
}

// The caller has to make sure that 2 * count bytes are there; parse compares the file size first.
std::vector<uint16_t> read_words(const uint8_t* p, int count) {
    std::vector<uint16_t> words(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) words[size_t(i)] = get16le(p + 2 * i);
    return words;
}

// Deliberate: an odd last byte of the strip has no partner and stays as it is.
void swap_strip_words(std::vector<uint8_t>& strip) {
    for (size_t i = 0; i + 1 < strip.size(); i += 2) std::swap(strip[i], strip[i + 1]);
}

// Deliberate: a table whose glyphs run backwards or past the strip would send drawing outside
// the strip, so such a font is refused.
bool offsets_fit(const std::vector<uint16_t>& offsets, uint32_t columns) {
    // Equal neighbours pass, as a glyph of no width. Once the starts are known not to fall,
    // checking the last one against the strip covers them all. back() needs a table with entries,
    // which parse's minimum ensures.
    for (size_t i = 0; i + 1 < offsets.size(); ++i) {
        if (offsets[i + 1] < offsets[i]) return false;
    }
    return offsets.back() <= columns;
}

// Points the record at this object's own vectors, so it has to run again when they have been moved
// or refilled. An id that is neither kerned nor fixed counts as proportional.
void attach_tables(LoadedFont& f) {
    const FontHeader& h = f.header;
    f.font = Font{
        .type = kFontProportional,
        .first = h.first,
        .last = h.last,
        .max_char_width = h.max_char_width,
        .right_offset = h.right_offset,
        .form_width = h.form_width,
        .form_height = h.form_height,
        .offsets = f.offsets.data(),
        .strip = f.strip.data(),
        .hor_table = nullptr,
    };
    if (h.id == kFontIdKerned) {
        f.font.type = kFontKerned;
        f.font.hor_table = f.hor_table.data();
    } else if (h.id == kFontIdFixed) {
        f.font.type = kFontFixed;
    }
}

ParseResult parse(const uint8_t* data, size_t size, LoadedFont* out) {
    if (size < kFontHeaderBytes) return ParseResult::short_file;
    LoadedFont f;
    f.header = decode_font_header(data);
    const FontHeader& h = f.header;
    const int n = table_entries(h);
    if (n < kMinTableEntries || n > kMaxTableEntries) return ParseResult::bad_format;
    // Deliberate: a strip without rows, or wider or larger than 16-bit columns and one 64K
    // block can describe, is refused rather than measured with wrapped sizes.
    const uint32_t columns = uint32_t(h.form_width) * 8;
    // form_width counts bytes a row, 8 columns each: 8191 gives 65528 columns and passes, 8192
    // gives 65536 and is refused. In 32 bits the product of two 16-bit sizes cannot overflow.
    const uint32_t strip_bytes = uint32_t(h.form_width) * h.form_height;
    if (h.form_height == 0 || columns > kMaxStripColumns || strip_bytes > kMaxStripBytes)
        return ParseResult::bad_format;
    const bool kerned = h.id == kFontIdKerned;
    // The tables follow one another: with 96 entries and a strip of 1000 bytes, the strip starts
    // at 88 + 192 = 280, the kerning table at 1280, and a kerned file needs 1472 bytes. Bytes
    // beyond that are ignored.
    const size_t offsets_at = kFontHeaderBytes;
    const size_t strip_at = offsets_at + 2 * size_t(n);
    const size_t hor_at = strip_at + strip_bytes;
    const size_t end = hor_at + (kerned ? 2 * size_t(n) : 0);
    if (size < end) return ParseResult::short_file;
    f.offsets = read_words(data + offsets_at, n);
    if (!offsets_fit(f.offsets, columns)) return ParseResult::bad_format;
    f.strip.assign(data + strip_at, data + hor_at);
    if (h.flags & kFontFlagSwapped) swap_strip_words(f.strip);
    if (kerned) f.hor_table = read_words(data + hor_at, n);
    *out = std::move(f);
    attach_tables(*out);
    return ParseResult::ok;
}

// The whole file, up to one byte more than the largest font there can be.
bool read_file(const std::string& path, std::vector<uint8_t>* bytes) {
    const int handle = file_open(path, kOpenRead);
    if (handle == 0) return false;
    bytes->resize(kMaxFileBytes + 1);
    const uint32_t got = file_read(handle, bytes->data(), uint32_t(bytes->size()));
    file_close(handle);
    bytes->resize(got);
    return true;
}

void use_builtin() {
    loaded = LoadedFont{};
    font_loaded = false;
}

// A host folder as a drive path: drive E: is the host's filesystem root.
std::string host_dir_as_drive_path(std::string host) {
    std::replace(host.begin(), host.end(), '/', '\\');
    return "E:" + host;
}

bool holds_fonts(const std::string& dir) {
    FindEntry entry;
    FindState* found = host_find_first(join_dos_path(dir, "*.FNT"), false, &entry);
    host_find_close(found);
    return found != nullptr;
}

// Where the fonts shipped with the program are: share/kinetra/fonts beside the folder of the
// installed program (PREFIX/bin), wherever the prefix was put, when it holds fonts; else the
// source tree's.
std::string shipped_font_dir() {
    const std::string program_dir = program_install_dir();
    if (!program_dir.empty()) {
        const std::filesystem::path prefix = std::filesystem::path(program_dir).parent_path();
        const std::string installed =
            host_dir_as_drive_path((prefix / "share" / "kinetra" / "fonts").string());
        if (holds_fonts(installed)) return installed;
    }
    return host_dir_as_drive_path(KX_SOURCE_FONT_DIR);
}

}  // namespace

FontHeader decode_font_header(const uint8_t* b) {
    FontHeader h;
    h.id = get16le(b + kIdAt);
    h.point_size = get16le(b + kPointSizeAt);
    std::memcpy(h.face_name, b + kFaceNameAt, kFaceNameBytes);
    // A stored name that fills all 32 bytes loses its last character, so that the array is a
    // terminated string.
    h.face_name[kFaceNameBytes - 1] = 0;
    h.first = get16le(b + kFirstAt);
    h.last = get16le(b + kLastAt);
    h.max_char_width = int16_t(get16le(b + kMaxCharWidthAt));
    h.right_offset = int16_t(get16le(b + kRightOffsetAt));
    h.flags = get16le(b + kFlagsAt);
    h.form_width = get16le(b + kFormWidthAt);
    h.form_height = get16le(b + kFormHeightAt);
    return h;
}

void encode_font_header(const FontHeader& h, uint8_t* b) {
    std::memset(b, 0, kFontHeaderBytes);
    put16le(b + kIdAt, h.id);
    put16le(b + kPointSizeAt, h.point_size);
    std::memcpy(b + kFaceNameAt, h.face_name, kFaceNameBytes);
    put16le(b + kFirstAt, h.first);
    put16le(b + kLastAt, h.last);
    put16le(b + kMaxCharWidthAt, uint16_t(h.max_char_width));
    put16le(b + kRightOffsetAt, uint16_t(h.right_offset));
    put16le(b + kFlagsAt, h.flags);
    put16le(b + kFormWidthAt, h.form_width);
    put16le(b + kFormHeightAt, h.form_height);
}

// Drops the reason for a failure; font_load calls parse itself because each reason has its own
// message.
bool font_parse(const uint8_t* data, size_t size, LoadedFont* out) {
    return parse(data, size, out) == ParseResult::ok;
}

bool font_load(const std::string& path) {
    font_release();
    std::vector<uint8_t> bytes;
    if (!read_file(path, &bytes)) {
        msg_cant_find(path);
        return false;
    }
    LoadedFont fresh;
    switch (parse(bytes.data(), bytes.size(), &fresh)) {
        case ParseResult::ok:
            loaded = std::move(fresh);
            attach_tables(loaded);
            font_loaded = true;
            return true;
        case ParseResult::short_file:
            msg_truncated(path);
            return false;
        case ParseResult::bad_format:
            error_box(kBadFormat);
            return false;
    }
    return false;
}

void font_use(const std::string& name) {
    font_release();
    const std::string path = join_dos_path(font_directory(), name + kFontSuffix);
    // A font file that is there but fails to load leaves the built-in font current and keeps
    // its name; only a missing one is "SYSTEM".
    if (name != kSystemFontName && !name.empty() && file_exists(path)) {
        font_load(path);
        return;
    }
    settings.set(field::font_name, kSystemFontName);
}

void font_release() {
    use_builtin();
}

// The reference is to one shared record while a font is loaded, so the next load or release
// changes it and frees its tables; fetch it again afterwards.
const Font& current_font() {
    return font_loaded ? loaded.font : system_font();
}

int widest_char(const Font& font) {
    int widest = 1;
    char text[2] = {0, 0};
    for (int c = font.first; c < font.last; ++c) {
        text[0] = char(c);
        widest = std::max(widest, char_width(font, text));
    }
    return widest;
}

std::string font_directory() {
    const std::string configured_dir = config_font_dir(config());
    return configured_dir.empty() ? shipped_font_dir() : configured_dir;
}

std::string join_dos_path(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    const char last = dir.back();
    // A drive alone, such as E:, takes the name directly, since a backslash would turn the drive's
    // current folder into its root.
    return last == '\\' || last == '/' || last == ':' ? dir + name : dir + "\\" + name;
}

}  // namespace kx
