// Palettes of other programs (GIMP ".GPL", JASC ".PAL", ".HEX"): read as those programs write
// them, written so that they read them, read back as written, fitted when longer than the map,
// and damaged files refused with the map left alone.
#include "color/palette_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/file_services.h"
#include "base/messages.h"
#include "color/palette_math.h"
#include "color_fixture.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::answer_yes;
using test::ignore_box;
using test::no_choice;

// Works on the emulated file system and the shared message log. Tests that go through a file check
// what reached the disk or the log, while the parser tests pass text straight from memory.
class PaletteFormats : public testing::Test {
  protected:
    void SetUp() override {
        // The handlers answer without a user, so a refused file can report its error and the test
        // runs on.
        install_message_handlers({ignore_box, answer_yes, no_choice});
        // The log outlives a single test. Without clearing it, an old message could fail the check
        // for an empty log or be taken for the latest one.
        clear_message_log();
    }
    // Returns void because the ASSERT macros leave the function with a plain return. The size
    // check catches a short write, which would otherwise look like a damaged palette.
    static void write_text(const std::string& name, const std::string& text) {
        const int handle = file_create(name);
        ASSERT_NE(handle, 0);
        ASSERT_EQ(file_write(handle, text.data(), uint32_t(text.size())), text.size());
        file_close(handle);
    }
    // Takes the bytes as they are, line ends included, so the expected texts can tell the CR LF of
    // a JASC file from the LF of the other two text formats.
    static std::string read_text(const std::string& name) {
        const std::vector<uint8_t> bytes = test::read_dos_file(name);
        return std::string(bytes.begin(), bytes.end());
    }
    // Gives an empty string when nothing was logged, since back() on an empty log is undefined.
    static std::string last_message() { return message_log().empty() ? "" : message_log().back(); }
};

// Every component value 0..63 in every position of some entry.
ColorMap every_value_map() {
    ColorMap map;
    // Red counts up and blue counts down. Green steps by 5, which shares no factor with 64, so
    // each run of 64 entries takes green through all 64 values. Entry 0 is (0, 17, 63) and entry 1
    // is (1, 22, 62), which widen to 0 69 255 and 4 89 251 in the files.
    for (int i = 0; i < 256; ++i)
        set_rgb(map, i, {uint8_t(i % 64), uint8_t((i * 5 + 17) % 64), uint8_t(63 - i % 64)});
    return map;
}

// A map with 42 in every component, so a test can see which entries a reader wrote and whether a
// refused file changed anything.
ColorMap marked_map() {
    ColorMap map;
    map.rgb.fill(42);
    return map;
}

// Only the last extension counts, in either case. A bare GPL without a dot is no extension, and
// E.GPL.COL goes by its COL; both give the col format.
TEST_F(PaletteFormats, TheNameChoosesTheFormat) {
    for (const auto& [name, format] :
         std::vector<std::pair<std::string, PaletteFormat>>{{"C:\\A.GPL", PaletteFormat::gimp},
                                                            {"a.gpl", PaletteFormat::gimp},
                                                            {"C:\\X\\B.Pal", PaletteFormat::jasc},
                                                            {"c.hex", PaletteFormat::hex},
                                                            {"C:\\D.COL", PaletteFormat::col},
                                                            {"GPL", PaletteFormat::col},
                                                            {"E.GPL.COL", PaletteFormat::col}}) {
        EXPECT_EQ(palette_format_of(name), format) << name;
    }
}

TEST_F(PaletteFormats, WrittenFilesReadBackAsTheMapWas) {
    struct Case {
        const char* name;
        std::string start;  // the file's first lines, as its own program writes them
        std::string entry;  // the line of entry 1: (1, 22, 62)
    } cases[] = {
        {"C:\\MINE.GPL", "GIMP Palette\nName: MINE\nColumns: 16\n#\n  0  69 255\n",
         "  4  89 251\n"},
        {"C:\\MINE.PAL", "JASC-PAL\r\n0100\r\n256\r\n0 69 255\r\n", "4 89 251\r\n"},
        {"C:\\MINE.HEX", "0045ff\n", "0459fb\n"},
        {"C:\\MINE.COL", "", ""},
    };
    const ColorMap map = every_value_map();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(palette_write_any(c.name, map));
        const std::string text = read_text(c.name);
        EXPECT_EQ(text.substr(0, c.start.size()), c.start);
        EXPECT_EQ(text.substr(c.start.size(), c.entry.size()), c.entry);
        // Starts from 42s so that an entry the reader skips shows up. No entry of the written map
        // is (42, 42, 42), because blue is 63 minus red there: red 42 comes with blue 21.
        ColorMap back = marked_map();
        ASSERT_TRUE(palette_read_any(c.name, &back));
        EXPECT_EQ(back.rgb, map.rgb);
    }
    // Checked once after the loop, so it covers the writes and reads of all the cases: success
    // must be silent.
    EXPECT_TRUE(message_log().empty());
}

// Files as other programs and people write them: comments, names, tabs, CR LF line ends, a
// byte-order mark, upper and lower case digits. Fewer than 256 colours leave the rest black.
TEST_F(PaletteFormats, ReadsFilesAsOtherProgramsWriteThem) {
    // The three texts spell the same three colours in their own syntax, so one list of expected
    // values serves them all.
    struct Case {
        PaletteFormat format;
        std::string text;
    } cases[] = {
        {PaletteFormat::gimp,
         "\xEF\xBB\xBFGIMP Palette\r\nName: Three\r\nColumns: 3\r\n# made by hand\r\n"
         "255   0   2\tRed\r\n\r\n  3 130 128 Sea green\r\n254\t253 127\r\n"},
        {PaletteFormat::jasc, "JASC-PAL\r\n0100\r\n3\r\n255 0 2\r\n3 130 128\r\n254 253 127\r\n"},
        {PaletteFormat::hex, "FF0002\n#038280\n\n  fefd7f  \n"},
    };
    // Each component rounded to the nearest of 0..63: 2 is 0, 3 is 1, 127 is 31, 128 and 130
    // are 32, 253 and 254 are 63.
    const std::vector<RgbTriple> want{{63, 0, 0}, {1, 32, 32}, {63, 63, 31}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ColorMap map = marked_map();
        int bad_line = -1;
        ASSERT_TRUE(palette_text_parse(c.format, reinterpret_cast<const uint8_t*>(c.text.data()),
                                       c.text.size(), &map, &bad_line));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(rgb_at(map, i), want[size_t(i)]) << i;
        // The map held 42s before the call, so black here means the parser cleared the unused
        // entries itself.
        for (int i = 3; i < 256; ++i) EXPECT_EQ(rgb_at(map, i), (RgbTriple{0, 0, 0})) << i;
    }
}

// 0..63 as 0..255, 63 as 255.
unsigned widened(uint8_t v) {
    // Repeats the top two of the six bits below the others, so both ends of the range are exact:
    // 63 gives 252 + 3 = 255, and 17 gives 68 + 1 = 69. Rounding to the nearest of 0..63 brings
    // each value back.
    return unsigned(v * 4 + v / 16);
}

// One RRGGBB line for each colour. Widened values stop at 255, so two digits are enough for each
// component.
std::string hex_lines(const std::vector<RgbTriple>& colors) {
    std::string text;
    for (const RgbTriple& c : colors) {
        char line[16];
        std::snprintf(line, sizeof line, "%02x%02x%02x", widened(c[0]), widened(c[1]),
                      widened(c[2]));
        text += std::string(line) + "\n";
    }
    return text;
}

// More than 256 colours: each colour once, in the file's order; more than 256 different ones
// become 256 of them, still in the file's order.
TEST_F(PaletteFormats, LongerFilesAreFittedInTheirOrder) {
    std::vector<RgbTriple> distinct;
    // Red and green together identify i: red is i % 64, and green rises by 7 every 64 colours, up
    // to 63 at i = 599. So all 600 differ and still fit in 0..63.
    for (int i = 0; i < 600; ++i)
        distinct.push_back({uint8_t(i % 64), uint8_t(i / 64 * 7), uint8_t((i * 13) % 64)});
    // 250 colours, then 80 of them again: 330 lines of 250 colours.
    std::vector<RgbTriple> repeated(distinct.begin(), distinct.begin() + 250);
    // Repeats colours 10 to 89. The file is then longer than the map, but its different colours
    // fit without merging any.
    repeated.insert(repeated.end(), distinct.begin() + 10, distinct.begin() + 90);

    ColorMap map;
    int bad_line = 0;
    std::string text = hex_lines(repeated);
    ASSERT_TRUE(palette_text_parse(PaletteFormat::hex,
                                   reinterpret_cast<const uint8_t*>(text.data()), text.size(), &map,
                                   &bad_line));
    // The repeats must take no entries: colours 0 to 249 keep their places, and the last six
    // entries stay black.
    for (int i = 0; i < 250; ++i) EXPECT_EQ(rgb_at(map, i), distinct[size_t(i)]) << i;
    for (int i = 250; i < 256; ++i) EXPECT_EQ(rgb_at(map, i), (RgbTriple{0, 0, 0})) << i;

    text = hex_lines(distinct);
    ASSERT_TRUE(palette_text_parse(PaletteFormat::hex,
                                   reinterpret_cast<const uint8_t*>(text.data()), text.size(), &map,
                                   &bad_line));
    // The test does not fix which 256 of the 600 colours are kept, only that they form a
    // subsequence of the file. The search never goes back, so colours out of order run it to the
    // end of the list and fail.
    size_t next = 0;  // where in the file the search for the next entry starts
    for (int i = 0; i < 256; ++i) {
        const RgbTriple c = rgb_at(map, i);
        while (next < distinct.size() && distinct[next] != c) ++next;
        ASSERT_LT(next, distinct.size()) << "entry " << i << " is not a later colour of the file";
        // Steps past the match, so the same colour cannot serve two entries. As the file's colours
        // all differ, passing also proves 256 different entries.
        ++next;
    }
}

TEST_F(PaletteFormats, DamagedFilesAreRefusedAndTheMapKept) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"C:\\A.GPL", "GIMP palette\n0 0 0\n", "Isn't a GIMP palette, sorry / (line 1)"},
        {"C:\\A.GPL", "GIMP Palette\n1 2\n", "Isn't a GIMP palette, sorry / (line 2)"},
        {"C:\\A.GPL", "GIMP Palette\n0 0 0\n256 0 0\n", "Isn't a GIMP palette, sorry / (line 3)"},
        {"C:\\A.GPL", "GIMP Palette\n1 2 3x\n", "Isn't a GIMP palette, sorry / (line 2)"},
        {"C:\\A.GPL", "GIMP Palette\n-1 0 0\n", "Isn't a GIMP palette, sorry / (line 2)"},
        {"C:\\A.GPL", "GIMP Palette\nName: Empty\n#\n",
         "Isn't a GIMP palette, sorry / (no colors in it)"},
        {"C:\\A.PAL", "JASC-PAL\n0200\n1\n0 0 0\n", "Isn't a JASC palette, sorry / (line 2)"},
        {"C:\\A.PAL", "JASC-PAL\n0100\nmany\n0 0 0\n", "Isn't a JASC palette, sorry / (line 3)"},
        {"C:\\A.PAL", "JASC-PAL\n0100\n0\n", "Isn't a JASC palette, sorry / (line 3)"},
        {"C:\\A.PAL", "JASC-PAL\n0100\n3\n0 0 0\n1 1 1\n",
         "Isn't a JASC palette, sorry / (line 6)"},
        {"C:\\A.PAL", "JASC-PAL\n0100\n1\n0 0 0 black\n", "Isn't a JASC palette, sorry / (line 4)"},
        {"C:\\A.HEX", "00ff00\n12345\n", "Isn't a palette of RRGGBB lines, sorry / (line 2)"},
        {"C:\\A.HEX", "GGGGGG\n", "Isn't a palette of RRGGBB lines, sorry / (line 1)"},
        {"C:\\A.HEX", "0x112233\n", "Isn't a palette of RRGGBB lines, sorry / (line 1)"},
        {"C:\\A.HEX", "", "Isn't a palette of RRGGBB lines, sorry / (no colors in it)"},
        {"C:\\A.HEX", std::string(300000, '\n'), "Too big for a palette, sorry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        write_text(c.name, c.text);
        ColorMap map = marked_map();
        EXPECT_FALSE(palette_read_any(c.name, &map));
        // The message starts with the file's name, and " / " separates its parts.
        EXPECT_EQ(last_message(), std::string(c.name) + " / " + c.message);
        EXPECT_EQ(map.rgb, marked_map().rgb);
    }
    // A missing file fails before any parsing, so only part of the message is compared, but the
    // map must be kept here too.
    ColorMap map = marked_map();
    EXPECT_FALSE(palette_read_any("C:\\MISSING.GPL", &map));
    EXPECT_NE(last_message().find("can't find"), std::string::npos) << last_message();
    EXPECT_EQ(map.rgb, marked_map().rgb);
}

}  // namespace
}  // namespace kx
