// The colour clipboard and palette files: round trips, the exact bytes written, and damaged and
// short files.
#include <string>
#include <vector>

#include "base/file_services.h"
#include "base/messages.h"
#include "base/program_state.h"
#include "color/color_clipboard.h"
#include "color/palette_file.h"
#include "color_fixture.h"
#include "support/test_env.h"

namespace kx {
namespace {

using test::answer_yes;
using test::ignore_box;
using test::no_choice;

// Fixture that starts each test with an empty message log and quiet message handlers, so
// last_message() reports what the test itself caused.
class ColorFiles : public testing::Test {
  protected:
    void SetUp() override {
        scratch_files_fill(2);
        install_message_handlers({ignore_box, answer_yes, no_choice});
        clear_message_log();
    }
    // A fatal assertion leaves only this helper, not the calling test, which would then go on with
    // a missing or partial file.
    static void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        const int handle = file_create(name);
        ASSERT_NE(handle, 0);
        ASSERT_EQ(file_write(handle, bytes.data(), uint32_t(bytes.size())), bytes.size());
        file_close(handle);
    }
    // An empty log gives an empty string, because calling back() on an empty container is
    // undefined.
    static std::string last_message() { return message_log().empty() ? "" : message_log().back(); }
    static const std::string& clipboard() { return scratch_file(ScratchFile::cluster); }
};

// The file is one count byte followed by three bytes per colour, so two colours take 1 + 2 * 3 = 7
// bytes.
TEST_F(ColorFiles, ClipboardHoldsTheCountAndTheColours) {
    ASSERT_TRUE(clipboard_write({{1, 2, 3}, {63, 0, 9}}));
    EXPECT_EQ(test::read_dos_file(clipboard()), (std::vector<uint8_t>{2, 1, 2, 3, 63, 0, 9}));
    ColorList back;
    ASSERT_TRUE(clipboard_read(&back));
    EXPECT_EQ(back, (ColorList{{1, 2, 3}, {63, 0, 9}}));
}

// A count of 256 does not fit in a byte and is stored as 0, which the reader takes as 256 again.
// The file is then 1 + 256 * 3 = 769 bytes long.
TEST_F(ColorFiles, AllColoursAreCountedAsZero) {
    ColorList all;
    for (int i = 0; i < 256; ++i) all.push_back({uint8_t(i % 64), uint8_t(i / 64), 5});
    ASSERT_TRUE(clipboard_write(all));
    const std::vector<uint8_t> bytes = test::read_dos_file(clipboard());
    ASSERT_EQ(bytes.size(), 769u);
    EXPECT_EQ(bytes[0], 0);
    ColorList back;
    ASSERT_TRUE(clipboard_read(&back));
    EXPECT_EQ(back, all);
}

// A count byte of 0 already stands for 256 colours, so the format has no way to express an empty
// list; the write fails before a file appears.
TEST_F(ColorFiles, AnEmptyListLeavesTheClipboardAlone) {
    EXPECT_FALSE(clipboard_write({}));
    EXPECT_FALSE(clipboard_exists());
}

TEST_F(ColorFiles, DamagedClipboards) {
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        bool read;
        ColorList colours;
    };
    // The count decides how many bytes must follow. Five colours need 15 but only 6 are there, and
    // count 0 asks for 768 but finds 3, so both reads fail. Components above 63 are lowered to 63
    // rather than refused, and bytes past the counted colours are ignored.
    const std::vector<Case> cases{
        {"empty file", {}, false, {}},
        {"two of five colours", {5, 1, 1, 1, 2, 2, 2}, false, {}},
        {"count 0 with one colour", {0, 1, 2, 3}, false, {}},
        {"components beyond 63", {1, 64, 255, 63}, true, {{63, 63, 63}}},
        {"bytes after the colours", {1, 4, 5, 6, 7, 7}, true, {{4, 5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(clipboard(), c.bytes);
        clear_message_log();
        // The marker colour shows whether a failed read touched the caller's list: it must still
        // be there afterwards.
        ColorList back{{9, 9, 9}};
        EXPECT_EQ(clipboard_read(&back), c.read);
        if (c.read) {
            EXPECT_EQ(back, c.colours);
            EXPECT_TRUE(message_log().empty());
        } else {
            EXPECT_EQ(back, (ColorList{{9, 9, 9}}));
            EXPECT_EQ(last_message(), clipboard() + " / File truncated!");
        }
    }
}

TEST_F(ColorFiles, AMissingClipboardCannotBeFound) {
    ColorList back;
    EXPECT_FALSE(clipboard_read(&back));
    EXPECT_EQ(last_message(), "Sorry Vexmoor Kinetra can't find: / " + clipboard());
}

// There is no header or count: the file is the map's 768 bytes, three for each of 256 entries, in
// memory order.
TEST_F(ColorFiles, PaletteFileIsTheColourMapItself) {
    const ColorMap map = test::spread_map();
    ASSERT_TRUE(palette_file_write("C:\\A.COL", map));
    const std::vector<uint8_t> bytes = test::read_dos_file("C:\\A.COL");
    EXPECT_EQ(bytes, std::vector<uint8_t>(map.rgb.begin(), map.rgb.end()));
    ColorMap back;
    ASSERT_TRUE(palette_file_read("C:\\A.COL", &back));
    EXPECT_EQ(back.rgb, map.rgb);
}

TEST_F(ColorFiles, DamagedPaletteFiles) {
    const ColorMap original = test::spread_map();
    std::vector<uint8_t> full(768, 7);
    std::vector<uint8_t> bright(768, 200);
    std::vector<uint8_t> longer(800, 5);
    struct Case {
        std::string name;
        std::vector<uint8_t> bytes;
        bool read;
        uint8_t component;  // every component after a read
    };
    // The limit is 768 bytes: one fewer is refused, while a file of 800 is accepted and its last
    // 32 bytes go unused. For the refused cases the component value is not looked at.
    const std::vector<Case> cases{
        {"767 bytes", std::vector<uint8_t>(767, 7), false, 0},
        {"empty", {}, false, 0},
        {"768 bytes", full, true, 7},
        {"components beyond 63", bright, true, 63},
        {"more than a map", longer, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file("C:\\B.COL", c.bytes);
        clear_message_log();
        // Each case starts from a fresh copy, because a successful read replaces the whole map and
        // would spoil the comparison for a later failing case.
        ColorMap map = original;
        EXPECT_EQ(palette_file_read("C:\\B.COL", &map), c.read);
        if (c.read) {
            for (uint8_t v : map.rgb) ASSERT_EQ(v, c.component);
        } else {
            EXPECT_EQ(map.rgb, original.rgb);
            EXPECT_EQ(last_message(), "C:\\B.COL / File truncated!");
        }
    }
}

TEST_F(ColorFiles, AMissingPaletteFileCannotBeFound) {
    ColorMap map = test::spread_map();
    EXPECT_FALSE(palette_file_read("C:\\NONE.COL", &map));
    EXPECT_EQ(last_message(), "Sorry Vexmoor Kinetra can't find: / C:\\NONE.COL");
    EXPECT_EQ(map.rgb, test::spread_map().rgb);
}

}  // namespace
}  // namespace kx
