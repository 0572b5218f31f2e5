/*
 * Checks the text editor's logic without a screen: where lines wrap, where cursor keys lead, and
 * how typing changes the text. Layout and cursor movement are computed from a font, a string and a
 * box width, and work with offsets into the string. Editing keys instead change one shared text
 * buffer, which has to be filled with text_set() first and is freed after each test.
 */
#include "paint/text/text_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_env.h"
#include "ui/text/text_buffer.h"
#include "ui/text/text_layout.h"

namespace kx {
namespace {

// The high byte is the keyboard's scan code and the low byte the character. Cursor keys and Delete
// have no character, so their low byte is 0, while Backspace, Tab and Enter carry 8, 9 and 13.
constexpr uint16_t kHome = 0x4700, kEnd = 0x4F00, kLeft = 0x4B00, kRight = 0x4D00;
constexpr uint16_t kUp = 0x4800, kDown = 0x5000, kPageUp = 0x4900, kPageDown = 0x5100;
constexpr uint16_t kDelete = 0x5300, kBackspace = 0x0E08, kTab = 0x0F09, kEnter = 0x1C0D;

// In a box 60 pixels (ten built-in characters) wide the text lays out as
//   0 "hello "  6 "world\n"  12 "ab\n"  15 "longer "  22 "line here"   (length 31)
constexpr char kText[] = "hello world\nab\nlonger line here";
constexpr int kBoxWidth = 60;

TEST(TextEditorLayout, LinesStartWhereTheBoxWrapsThem) {
    // "hello world" needs 66 pixels, so the line breaks after the space. The space and the newline
    // belong to the line they end, which puts the next starts at 6 and 12.
    EXPECT_EQ(text_line_starts(system_font(), kText, kBoxWidth),
              (std::vector<int>{0, 6, 12, 15, 22}));
    // A text ending with a newline, or none at all, has an empty line for the cursor.
    EXPECT_EQ(text_line_starts(system_font(), "ab\n", kBoxWidth), (std::vector<int>{0, 3}));
    EXPECT_EQ(text_line_starts(system_font(), "", kBoxWidth), (std::vector<int>{0}));
}

// Glyphs of no width fit any box without end: lines still break where a line buffer is full.
TEST(TextEditorLayout, AZeroWidthFontBreaksLinesWithinTheLineBuffer) {
    // Equal neighbouring offsets make both glyphs zero columns wide.
    static const uint16_t offsets[3] = {0, 0, 0};
    static const uint8_t strip[1] = {0};
    const Font flat{.type = kFontProportional,
                    .first = 'a',
                    .last = 'b',
                    .form_width = 1,
                    .form_height = 4,
                    .offsets = offsets,
                    .strip = strip};
    const std::string text(1000, 'a');
    const std::vector<int> starts = text_line_starts(flat, text.c_str(), 50);
    ASSERT_GT(starts.size(), 3u);
    for (size_t i = 1; i < starts.size(); ++i) {
        // Each line must take at least one character, or the layout would never reach the end of
        // the text.
        EXPECT_GT(starts[i], starts[i - 1]);
        EXPECT_LE(starts[i] - starts[i - 1], kLineChars);
    }
}

// from and to are offsets into kText, not columns.
struct Move {
    const char* name;
    uint16_t key;
    int from;
    int to;
};

// A column is the offset less its line's start. From 10, column 4 of the line at 6, down meets
// "ab" and stops at 14, before its newline. From 23, column 1 of the last line, page up by two
// lines gives 12 + 1 = 13.
TEST(TextEditorKeys, CursorKeysMoveByCharacterColumnLineAndPage) {
    const Move moves[] = {
        {"down keeps the column", kDown, 2, 8},
        {"down to a shorter line stops at its end", kDown, 10, 14},
        {"up keeps the column", kUp, 14, 8},
        {"up on the first line stays", kUp, 3, 3},
        {"down on the last line stays", kDown, 25, 25},
        {"home goes to the line's start", kHome, 9, 6},
        {"end stops before the newline", kEnd, 7, 11},
        {"end of a wrapped line stops before the next", kEnd, 2, 5},
        {"end of the last line is the text's end", kEnd, 23, 31},
        {"page down goes two lines on", kPageDown, 1, 13},
        {"page up goes two lines back", kPageUp, 23, 13},
        {"page up near the top goes to the first line", kPageUp, 8, 2},
        {"left at the start stays", kLeft, 0, 0},
        {"right at the end stays", kRight, 31, 31},
        {"right moves one", kRight, 5, 6},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(move_cursor(m.key, m.from, system_font(), kText, 31, kBoxWidth, 2), m.to)
            << m.name;
    }
}

class TextEditorEdits : public testing::Test {
  protected:
    void SetUp() override { test::ensure_arena(); }
    void TearDown() override { text_buffer_free(); }
    static std::string text() { return text_chars(); }
};

TEST_F(TextEditorEdits, KeysInsertAndDeleteAtTheCursor) {
    ASSERT_TRUE(text_set("abc"));
    int cursor = 1;
    // A tab is stored as four spaces, so the cursor goes from 1 to 5.
    EXPECT_TRUE(edit_key(kTab, &cursor));
    EXPECT_EQ(text(), "a    bc");
    EXPECT_EQ(cursor, 5);
    EXPECT_TRUE(edit_key(kEnter, &cursor));
    EXPECT_EQ(text(), "a    \nbc");
    EXPECT_EQ(cursor, 6);
    EXPECT_TRUE(edit_key(kBackspace, &cursor));
    EXPECT_EQ(text(), "a    bc");
    EXPECT_EQ(cursor, 5);
    // Delete takes the character at the cursor and leaves the cursor at 5, where the 'Z' goes in
    // next.
    EXPECT_TRUE(edit_key(kDelete, &cursor));
    EXPECT_EQ(text(), "a    c");
    EXPECT_TRUE(edit_key('Z', &cursor));
    EXPECT_EQ(text(), "a    Zc");
    EXPECT_EQ(cursor, 6);
    cursor = 0;
    // False means the text was not changed: nothing stands before offset 0, and Up is no editing
    // key.
    EXPECT_FALSE(edit_key(kBackspace, &cursor));
    EXPECT_FALSE(edit_key(kUp, &cursor));
    EXPECT_EQ(text(), "a    Zc");
}

TEST_F(TextEditorEdits, AFullBufferTakesNoMoreCharactersNorATab) {
    ASSERT_TRUE(text_set(std::string(size_t(kTextMaxLength - 3), 'x')));
    int cursor = 0;
    edit_key(kTab, &cursor);  // four spaces do not fit in three
    EXPECT_EQ(text_length(), kTextMaxLength - 3);
    EXPECT_EQ(cursor, 0);
    // Three of the five characters fit. The cursor moves only for those taken in, so it ends at 3.
    for (int i = 0; i < 5; ++i) edit_key('y', &cursor);
    EXPECT_EQ(text_length(), kTextMaxLength);
    EXPECT_EQ(cursor, 3);
}

}  // namespace
}  // namespace kx
