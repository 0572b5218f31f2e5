/*
 * Reads and writes palettes as text, and passes names of the plain binary kind on to the
 * palette_file functions. Reading takes the whole file into memory, cuts it into lines and lets
 * one lister per format gather the colours, already narrowed to 0..63. The list is then fitted to
 * 256 entries, and only after that is the map touched. A lister that meets a line it cannot accept
 * returns an empty list with that line's number, which ends up in the message. Writing builds the
 * complete text first and stores it with one call.
 */
#include "color/palette_formats.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "base/file_messages.h"
#include "base/file_services.h"
#include "base/messages.h"
#include "base/strings.h"
#include "color/palette_file.h"
#include "color/palette_math.h"
#include "color/select_colors.h"

namespace kx {
namespace {

// Far more than any palette needs (256 named GIMP entries take about 10 KB), and little enough
// that fitting every colour a file can hold stays quick.
constexpr uint32_t kMostTextBytes = 256 * 1024;

// Adding 127 before the division rounds to the nearest: 128 gives 8191 / 255 = 32, and 255 gives
// 63. The result stays within 63 only for v up to 255, which both parsers ensure.
uint8_t narrow_component(unsigned v) {
    return uint8_t((v * 63 + 127) / 255);
}

// The text cut into lines, without their ends ("\n" or "\r\n") and a byte-order mark.
std::vector<std::string_view> split_lines(std::string_view text) {
    // Left in place, the mark would become part of the first line and the header comparisons would
    // fail.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The lines are views into the caller's bytes, so those must outlive the list.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // The last line may have no "\n"; end is then the text's size, and the limit keeps the
        // step inside the text. A final "\n" adds no empty line: "a\nb\n" gives two lines.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// substr stops at the end of s, so a line shorter than the prefix simply compares unequal.
bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// "r g b" of 0..255 separated by blanks at the start of the line; with `rest_allowed`, anything
// after a blank may follow (a GIMP colour's name).
bool parse_triple(std::string_view line, bool rest_allowed, std::array<unsigned, 3>* rgb) {
    const char* at = line.data();
    const char* end = at + line.size();
    for (unsigned& v : *rgb) {
        while (at < end && (*at == ' ' || *at == '\t')) ++at;
        // from_chars skips no blanks, hence the loop before it. It reports an error for a missing
        // number, a minus sign or a value too large for unsigned.
        const auto [stop, error] = std::from_chars(at, end, v);
        if (error != std::errc() || stop == at || v > 255) return false;
        at = stop;
        // A number must end at a blank or at the line's end, so "0 0 12red" is refused even where
        // a name may follow.
        if (at < end && *at != ' ' && *at != '\t') return false;
    }
    return rest_allowed || trimmed(std::string_view(at, size_t(end - at))).empty();
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "RRGGBB", or "#RRGGBB".
bool parse_hex(std::string_view line, std::array<unsigned, 3>* rgb) {
    if (starts_with(line, "#")) line.remove_prefix(1);
    if (line.size() != 6) return false;
    // Two digits make one component: "ff8000" gives 255, 128, 0. The length test above keeps every
    // index inside the line.
    for (size_t k = 0; k < 3; ++k) {
        const int high = hex_digit(line[2 * k]);
        const int low = hex_digit(line[2 * k + 1]);
        if (high < 0 || low < 0) return false;
        (*rgb)[k] = unsigned(high * 16 + low);
    }
    return true;
}

// The colours a file lists, narrowed, and the line where it stopped making sense (0: none).
struct Listed {
    std::vector<RgbTriple> colors;
    int bad_line = 0;
};

// The listers add colours only through here, so the list holds 6-bit components, as the key in
// each_once requires.
void add(Listed* listed, const std::array<unsigned, 3>& rgb) {
    listed->colors.push_back(
        {narrow_component(rgb[0]), narrow_component(rgb[1]), narrow_component(rgb[2])});
}

Listed list_gimp(const std::vector<std::string_view>& lines) {
    Listed listed;
    if (lines.empty() || trimmed(lines[0]) != "GIMP Palette") return {{}, 1};
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.empty() || starts_with(line, "#") || starts_with(line, "Name:") ||
            starts_with(line, "Columns:")) {
            continue;
        }
        std::array<unsigned, 3> rgb;
        // Lines are indexed from 0 but reported from 1; colours gathered so far are dropped.
        if (!parse_triple(line, true, &rgb)) return {{}, int(i + 1)};
        add(&listed, rgb);
    }
    return listed;
}

// "JASC-PAL", the version "0100", the count, then that many colour lines.
Listed list_jasc(const std::vector<std::string_view>& lines) {
    Listed listed;
    if (lines.empty() || trimmed(lines[0]) != "JASC-PAL") return {{}, 1};
    if (lines.size() < 2 || trimmed(lines[1]) != "0100") return {{}, 2};
    const std::string_view count_text = lines.size() < 3 ? "" : trimmed(lines[2]);
    size_t count = 0;
    const auto [stop, error] =
        std::from_chars(count_text.data(), count_text.data() + count_text.size(), count);
    if (error != std::errc() || stop != count_text.data() + count_text.size() || count == 0) {
        return {{}, 3};
    }
    // A count of 16 reads lines[3] to lines[18]; whatever follows them is ignored.
    for (size_t i = 3; i < 3 + count; ++i) {
        std::array<unsigned, 3> rgb;
        if (i >= lines.size() || !parse_triple(trimmed(lines[i]), false, &rgb)) {
            // A missing line is reported as the one just past the end: a file of 10 lines that
            // promises more gives 11.
            return {{}, int(std::min(i, lines.size()) + 1)};
        }
        add(&listed, rgb);
    }
    return listed;
}

// There is no header and no comment line here: "#" is only an optional prefix to six digits. Blank
// lines alone give an empty list with bad_line 0.
Listed list_hex(const std::vector<std::string_view>& lines) {
    Listed listed;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = trimmed(lines[i]);
        if (line.empty()) continue;
        std::array<unsigned, 3> rgb;
        if (!parse_hex(line, &rgb)) return {{}, int(i + 1)};
        add(&listed, rgb);
    }
    return listed;
}

// Each colour once, in the order of the list.
std::vector<RgbTriple> each_once(const std::vector<RgbTriple>& colors) {
    // One bit for each of the 262144 possible colours, 32 KB, kept on the heap instead of the
    // stack.
    auto seen = std::make_unique<std::bitset<64 * 64 * 64>>();
    std::vector<RgbTriple> once;
    for (const RgbTriple& c : colors) {
        // Six bits per component make the key unique: 1, 2, 3 gives 4096 + 128 + 3 = 4227.
        const size_t key = size_t(c[0]) << 12 | size_t(c[1]) << 6 | c[2];
        if (seen->test(key)) continue;
        seen->set(key);
        once.push_back(c);
    }
    return once;
}

// At most 256 colours of the list, in its order.
std::vector<RgbTriple> fitted(const std::vector<RgbTriple>& colors) {
    // A list that fits keeps its repeated colours, so each colour's index is its place in the
    // file.
    if (colors.size() <= 256) return colors;
    const std::vector<RgbTriple> once = each_once(colors);
    if (once.size() <= 256) return once;
    std::vector<int> chosen = select_colors(once, 256);
    // The chosen values are positions in once, so sorting them restores the file's order.
    std::sort(chosen.begin(), chosen.end());
    std::vector<RgbTriple> kept;
    for (int position : chosen) kept.push_back(once[size_t(position)]);
    return kept;
}

const char* format_title(PaletteFormat format) {
    switch (format) {
        case PaletteFormat::gimp:
            return "Isn't a GIMP palette, sorry";
        case PaletteFormat::jasc:
            return "Isn't a JASC palette, sorry";
        case PaletteFormat::hex:
        case PaletteFormat::col:
            break;
    }
    return "Isn't a palette of RRGGBB lines, sorry";
}

// The file's name without its folder and extension, as a palette's title.
std::string title_of(const std::string& name) {
    const std::string base = name.substr(name.find_last_of("\\/:") + 1);  // npos + 1 is 0
    // Cuts at the first dot: "SKY.1.GPL" becomes "SKY". Without a dot the whole name stays.
    return base.substr(0, base.find('.'));
}

void put_line(std::string* text, const char* line_end, const char* format, unsigned a, unsigned b,
              unsigned c) {
    char line[32];
    std::snprintf(line, sizeof line, format, a, b, c);
    *text += line;
    *text += line_end;
}

// The whole of a text file of at most kMostTextBytes; false after the message.
bool read_text_file(const std::string& name, std::vector<uint8_t>* bytes) {
    const int handle = file_open(name, kOpenRead);
    if (!handle) {
        msg_cant_find(name);
        return false;
    }
    // Asking for one byte beyond the limit tells a file that is too big from one of exactly the
    // limit.
    bytes->resize(kMostTextBytes + 1);
    bytes->resize(file_read(handle, bytes->data(), kMostTextBytes + 1));
    file_close(handle);
    if (bytes->size() <= kMostTextBytes) return true;
    continue_box({name, "Too big for a palette, sorry"});
    return false;
}

}  // namespace

PaletteFormat palette_format_of(const std::string& name) {
    if (str_has_suffix(name.c_str(), ".GPL")) return PaletteFormat::gimp;
    if (str_has_suffix(name.c_str(), ".PAL")) return PaletteFormat::jasc;
    if (str_has_suffix(name.c_str(), ".HEX")) return PaletteFormat::hex;
    return PaletteFormat::col;
}

bool palette_text_parse(PaletteFormat format, const uint8_t* bytes, size_t size, ColorMap* map,
                        int* bad_line) {
    const std::vector<std::string_view> lines =
        split_lines(std::string_view(reinterpret_cast<const char*>(bytes), size));
    Listed listed;
    switch (format) {
        case PaletteFormat::gimp:
            listed = list_gimp(lines);
            break;
        case PaletteFormat::jasc:
            listed = list_jasc(lines);
            break;
        case PaletteFormat::hex:
        case PaletteFormat::col:
            // The col case only completes the switch; palette_read_any sends such files elsewhere
            // before parsing.
            listed = list_hex(lines);
            break;
    }
    *bad_line = listed.bad_line;
    if (listed.bad_line || listed.colors.empty()) return false;
    const std::vector<RgbTriple> colors = fitted(listed.colors);
    // The first write to the map, after every check has passed; entries beyond the list stay
    // black.
    map->rgb.fill(0);
    for (size_t i = 0; i < colors.size(); ++i) set_rgb(*map, int(i), colors[i]);
    return true;
}

std::string palette_text_format(PaletteFormat format, const ColorMap& map,
                                const std::string& title) {
    std::string text;
    const char* end = "\n";
    const char* line = "%u %u %u";
    if (format == PaletteFormat::gimp) {
        text = "GIMP Palette\nName: " + title + "\nColumns: 16\n#\n";
        line = "%3u %3u %3u";
    } else if (format == PaletteFormat::jasc) {
        end = "\r\n";  // as the program that made the format writes it
        text = "JASC-PAL\r\n0100\r\n256\r\n";
    } else {
        // Leading zeros keep each line at the six digits parse_hex demands: 0 is written as "00".
        line = "%02x%02x%02x";
    }
    // All 256 entries are written, matching the count in the JASC header.
    for (int i = 0; i < 256; ++i) {
        const RgbTriple c = rgb_at(map, i);
        put_line(&text, end, line, widen_component(c[0]), widen_component(c[1]),
                 widen_component(c[2]));
    }
    return text;
}

bool palette_read_any(const std::string& name, ColorMap* map) {
    const PaletteFormat format = palette_format_of(name);
    if (format == PaletteFormat::col) return palette_file_read(name, map);
    std::vector<uint8_t> bytes;
    // read_text_file has already shown its own message when it fails.
    if (!read_text_file(name, &bytes)) return false;
    int bad_line = 0;
    if (palette_text_parse(format, bytes.data(), bytes.size(), map, &bad_line)) return true;
    continue_box({name, format_title(format),
                  bad_line ? "(line " + std::to_string(bad_line) + ")" : "(no colors in it)"});
    return false;
}

bool palette_write_any(const std::string& name, const ColorMap& map) {
    const PaletteFormat format = palette_format_of(name);
    if (format == PaletteFormat::col) return palette_file_write(name, map);
    const std::string text = palette_text_format(format, map, title_of(name));
    return file_write_all(name, text.data(), uint32_t(text.size())) != 0;
}

}  // namespace kx
