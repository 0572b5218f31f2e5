/*
 * Writes small built fonts to disk, loads them and checks the measured widths, the drawn columns
 * and the messages logged. The loaded font is shared state: font_load sets what current_font
 * returns, and after a refused load that is the built-in font again, which the tests recognise by
 * its address. Text is drawn on a small canvas whose columns are counted, so the place and the
 * height of a glyph both show. The fixture clears the log before a test and releases the font
 * after it.
 */
#include "paint/text/font_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/file_messages.h"
#include "base/memory.h"
#include "base/messages.h"
#include "base/settings.h"
#include "font_builder.h"
#include "support/test_env.h"

namespace kx {
namespace {

constexpr char kFontFile[] = "C:\\TEST.FNT";
constexpr char kBadFormat[] = "Bad font file format";

class FontFile : public testing::Test {
  protected:
    void SetUp() override {
        test::ensure_arena();
        test::use_fresh_program_home();
        // Cleared last, so that a test expecting an empty log does not see messages from the setup
        // itself.
        clear_message_log();
    }
    void TearDown() override { font_release(); }

    // ASSERT_EQ needs a function returning void, and when it fails it leaves only this helper, not
    // the test that called it.
    static void write(const std::vector<uint8_t>& bytes) {
        ASSERT_EQ(file_write_all(kFontFile, bytes.data(), uint32_t(bytes.size())), 1);
    }
    // Matches part of a line, so the logged message may carry more than the text looked for.
    static bool logged(const std::string& text) {
        for (const std::string& line : message_log()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
};

// Glyph widths drawn: the set pixels of each column of a small canvas.
std::vector<int> column_counts(const Font& font, const char* text) {
    std::vector<uint8_t> pixels(64 * 8, 0);
    Screen screen;
    screen.width = 64;
    screen.height = 8;
    screen.row_bytes = 64;
    screen.pixels = pixels.data();
    // Colour 1 on zeroed pixels makes the sum of a column the number of its set pixels: a solid
    // glyph 4 rows high gives 4.
    draw_string(screen, font, text, 0, 0, 1, plot_on_screen);
    std::vector<int> counts(64, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 64; ++x) counts[size_t(x)] += pixels[size_t(y * 64 + x)];
    }
    return counts;
}

TEST_F(FontFile, ProportionalFontMeasuresAndDrawsItsGlyphs) {
    write(test::build_font({}));
    ASSERT_TRUE(font_load(kFontFile));
    const Font& f = current_font();
    EXPECT_EQ(f.type, kFontProportional);
    EXPECT_EQ(text_width(f, "ABC"), 3 + 5 + 2);
    EXPECT_EQ(widest_char(f), 5);  // codes first .. last - 1
    EXPECT_EQ(line_step(f), 4 + 7 / 4);
    // 'B' fills columns 0 to 4 and 'A' columns 5 to 7 with no gap between them, so column 8 is the
    // first clear one.
    const std::vector<int> counts = column_counts(f, "BA");
    for (int x = 0; x < 8; ++x) EXPECT_EQ(counts[size_t(x)], 4) << x;
    EXPECT_EQ(counts[8], 0);
    EXPECT_TRUE(message_log().empty());
}

TEST_F(FontFile, FixedFontAdvancesByItsMaxWidth) {
    write(test::build_font({.id = kFontIdFixed, .max_char_width = 7}));
    ASSERT_TRUE(font_load(kFontFile));
    EXPECT_EQ(current_font().type, kFontFixed);
    // The glyph widths 3, 5 and 2 play no part here: three characters at 7 each give 21.
    EXPECT_EQ(text_width(current_font(), "ABC"), 21);
    const std::vector<int> counts = column_counts(current_font(), "AB");
    EXPECT_EQ(counts[2], 4);
    EXPECT_EQ(counts[3], 0);  // the gap between a 3-wide glyph and the next at 7
    EXPECT_EQ(counts[7], 4);
}

// 'B' has no glyph of its own: it is drawn with the extra glyph, and 'A' before it takes no
// kern; 'C' after 'A' adds the right offset and its own kern.
TEST_F(FontFile, KernedFontUsesAdvancesKernsAndTheExtraGlyph) {
    // 10 glyph columns and 6 of the extra glyph fill two strip bytes a row.
    test::FontSpec spec{.id = kFontIdKerned, .extra_width = 6, .right_offset = 1};
    // One entry each for 'A', 'B', 'C' and the extra glyph. The kern is a signed byte, so
    // hor_entry(3, -2) is 0x03FE.
    spec.hor_table = {test::hor_entry(4, 0), kMissingGlyph, test::hor_entry(3, -2), 0};
    write(test::build_font(spec));
    ASSERT_TRUE(font_load(kFontFile));
    const Font& f = current_font();
    EXPECT_EQ(f.type, kFontKerned);
    EXPECT_EQ(char_width(f, "AB"), 4);
    EXPECT_EQ(char_width(f, "B"), 6);  // the extra glyph: to the end of the strip
    EXPECT_EQ(char_width(f, "AC"), 4 + 1 - 2);
    // The extra glyph standing in for 'B' takes columns 0 to 5, then 'A' fills columns 6 to 8 over
    // its whole height.
    const std::vector<int> counts = column_counts(f, "BA");
    for (int x = 0; x < 6; ++x) EXPECT_EQ(counts[size_t(x)], 1) << x;  // top row only
    for (int x = 6; x < 9; ++x) EXPECT_EQ(counts[size_t(x)], 4) << x;
}

TEST_F(FontFile, SwappedStripIsPutBackInOrder) {
    // 20 columns: three bytes a row, so the swap also meets an odd byte at the end.
    test::FontSpec spec{.widths = {9, 7, 4}, .height = 1, .flags = kFontFlagSwapped};
    write(test::build_font(spec));
    ASSERT_TRUE(font_load(kFontFile));
    const std::vector<int> counts = column_counts(current_font(), "ABC");
    for (int x = 0; x < 20; ++x) EXPECT_EQ(counts[size_t(x)], 1) << x;
    EXPECT_EQ(counts[20], 0);
}

struct Damage {
    const char* name;
    // Edits the bytes of a sound font in place; std::function lets lambdas of different types
    // share one table.
    std::function<void(std::vector<uint8_t>&)> apply;
};

// Stores v low byte first. Nothing checks the range: at + 1 must lie inside b, which for the
// default font holds 88 + 8 + 8 = 104 bytes.
void put_word(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    put16le(&b[at], v);
}

// Built from the default spec: first 'A', last 'C', offsets 0, 3, 8, 10 at byte 88.
const std::vector<Damage> kDamage = {
    {"first equals last", [](auto& b) { put_word(b, 38, 'A'); }},
    {"last below first", [](auto& b) { put_word(b, 38, 'A' - 5); }},
    {"too many glyphs", [](auto& b) { put_word(b, 38, 'A' + 299); }},
    {"strip without rows", [](auto& b) { put_word(b, 82, 0); }},
    {"decreasing offsets", [](auto& b) { put_word(b, 88 + 2, 9); }},
    {"offset past the strip", [](auto& b) { put_word(b, 88 + 6, 17); }},
    {"strip wider than 16-bit columns", [](auto& b) { put_word(b, 80, 0x2000); }},
    {"strip larger than 64K",
     [](auto& b) {
         // 0x1000 bytes a row are 32768 columns, which still fit 16 bits, so only the total of
         // 0x1000 * 0x100 = 1 MiB breaks a limit. The file holds just 8 strip bytes, so the format
         // message can come only if the sizes are judged before the strip is read.
         put_word(b, 80, 0x1000);
         put_word(b, 82, 0x0100);
     }},
};

TEST_F(FontFile, DamagedFontsAreRefusedAndLeaveTheBuiltInFont) {
    // A name no load would produce, to show that font_load leaves the setting alone even when it
    // falls back.
    settings.set(field::font_name, "KEEP");
    for (const Damage& d : kDamage) {
        SCOPED_TRACE(d.name);
        clear_message_log();
        std::vector<uint8_t> bytes = test::build_font({});
        d.apply(bytes);
        write(bytes);
        EXPECT_FALSE(font_load(kFontFile));
        EXPECT_TRUE(logged(kBadFormat));
        EXPECT_EQ(&current_font(), &system_font());
        EXPECT_EQ(settings.get(field::font_name), "KEEP");
    }
}

TEST_F(FontFile, ShortFilesAreReadErrorsNotFormatErrors) {
    // The file is 88 header bytes, 8 of offsets, 8 of strip and 8 of table, 112 in all. The cuts
    // fall inside the header at 10, after two of the four offsets at 92, and one byte before the
    // end of the table at 111.
    const std::vector<uint8_t> whole =
        test::build_font({.id = kFontIdKerned, .hor_table = {1, 2, 3, 4}});
    for (size_t size : {size_t(10), kFontHeaderBytes + 4, whole.size() - 1}) {
        SCOPED_TRACE(size);
        clear_message_log();
        write(std::vector<uint8_t>(whole.begin(), whole.begin() + long(size)));
        EXPECT_FALSE(font_load(kFontFile));
        EXPECT_FALSE(logged(kBadFormat));
        EXPECT_FALSE(message_log().empty());
        EXPECT_EQ(&current_font(), &system_font());
    }
}

TEST_F(FontFile, AFailedLoadReleasesTheFontLoadedBefore) {
    write(test::build_font({}));
    ASSERT_TRUE(font_load(kFontFile));
    // The path does not exist, yet the good font must not stay current: a failed load never leaves
    // the previous one in use.
    EXPECT_FALSE(font_load("C:\\NONE.FNT"));
    EXPECT_EQ(&current_font(), &system_font());
}

TEST_F(FontFile, FontUseLoadsFromTheFontDirectoryOrFallsBackToSystem) {
    // With this directory the bare name "TEST" leads to C:\TEST.FNT, the file that write makes.
    set_config_font_dir(config(), "C:\\");
    write(test::build_font({}));
    settings.set(field::font_name, "TEST");
    font_use("TEST");
    EXPECT_EQ(current_font().last, 'C');
    EXPECT_EQ(settings.get(field::font_name), "TEST");
    // A font that is there but fails to load gives the built-in font and keeps its name.
    ASSERT_EQ(file_write_all("C:\\BROKEN.FNT", "short", 5), 1);
    settings.set(field::font_name, "BROKEN");
    font_use("BROKEN");
    EXPECT_EQ(&current_font(), &system_font());
    EXPECT_EQ(settings.get(field::font_name), "BROKEN");
    // The setting still says "BROKEN" here, so finding the system name afterwards shows that
    // font_use itself changed it.
    font_use("ABSENT");
    EXPECT_EQ(&current_font(), &system_font());
    EXPECT_EQ(settings.get(field::font_name), kSystemFontName);
}

TEST_F(FontFile, ShippedFontsAreTheDirectoryOfANewConfiguration) {
    // An empty directory in the configuration selects the fonts on drive E, and "6X13" must then
    // load from there.
    set_config_font_dir(config(), "");
    const std::string dir = font_directory();
    EXPECT_EQ(dir.substr(0, 2), "E:");
    font_use("6X13");
    EXPECT_NE(&current_font(), &system_font()) << dir;
    EXPECT_EQ(current_font().form_height, 13);
}

// Needs neither the fixture nor a file, since system_font is there without a load. A wide 'W' and
// a narrow 'l' both count 6, so three characters give 18.
TEST(BuiltInFont, EveryCharacterIsSixWideAndTheLineStepEight) {
    const Font& f = system_font();
    EXPECT_EQ(text_width(f, "Wil"), 18);
    EXPECT_EQ(widest_char(f), 6);
    EXPECT_EQ(line_step(f), 8);
}

}  // namespace
}  // namespace kx
