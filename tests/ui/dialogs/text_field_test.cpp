/*
 * Checks a one-line text field: setting its text, editing by key and mouse, scrolling and undo.
 * The fixture links a Button to a TextField, which works on two buffers owned by the test, the
 * text and the previous text. Tests queue keys and clicks first and then run edit_text_field,
 * which handles them until something ends the edit: it returns 1 for Enter, and 0 for a press
 * outside or a close request. Afterwards the text, cursor and scroll are read straight from the
 * fixture.
 */
#include "ui/dialogs/text_field.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "color/menu_colors.h"
#include "dialog_fixture.h"
#include "ui/text/menu_font.h"
#include "ui/widgets/handlers.h"
#include "ui/widgets/panel.h"

namespace kx {
namespace {

// The buffers below hold one byte more than this, for the terminator of a full text.
constexpr int kCapacity = 20;
constexpr char kTwenty[] = "ABCDEFGHIJKLMNOPQRST";

// A field of 7 visible characters holding up to 20, alone on the picture.
class TextFieldTest : public test::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        field.data = &text_field;
        field.see = see_text_field;
        text_field.text = text.data();
        text_field.previous = previous.data();
    }
    void set(const char* s) { text_field_set(s, &field); }
    // Edits with these keys, then Enter.
    int edit(const std::vector<int>& keys) {
        // The pointer rests outside the field with no button pressed, so the keys alone drive the
        // edit and the final Enter ends it.
        pointer_at(200, 150);
        for (int k : keys) key(k);
        key(test::kEnter);
        return edit_text_field(&field);
    }
    std::string shown() const { return std::string(text.data()); }
    // Cells are 6 pixels wide and start dx inside the button: with dx at 3, cell 0 is at 43 and
    // cell 6 at 79.
    int cell_x(int cell) const { return field.x + text_field.dx + 6 * cell; }

    Button field{nullptr, nullptr, 40, 50, 60, 12};
    std::array<char, kCapacity + 1> text{};
    std::array<char, kCapacity + 1> previous{};
    TextField text_field{3, 2, 7, kCapacity, 0, nullptr, nullptr, 0, 0};
};

// The key callback is a lambda without captures, so the keys it receives are gathered in a static
// list. The list outlives a test and has to be cleared before use.
std::vector<int>& handed_on() {
    static std::vector<int> keys;
    return keys;
}

// Keys the field has no use for go to its owner while it is edited; its own keys and the
// characters it types do not.
TEST_F(TextFieldTest, KeysTheFieldDoesNotUseAreHandedOn) {
    handed_on().clear();
    text_field.other_key = [](uint16_t k) { handed_on().push_back(k); };
    set("");
    const int home = 0x4700, page_down = 0x5100, f1 = 0x3B00;
    // The letter and the two bare codes are used by the field itself, so they must be missing from
    // the list. The other three arrive in the order they were pressed.
    EXPECT_EQ(edit({home, test::key_of('a'), 0x4800, page_down, 0x4B00, f1}), 1);
    EXPECT_EQ(shown(), "a");
    EXPECT_EQ(handed_on(), (std::vector<int>{home, page_down, f1}));
}

TEST_F(TextFieldTest, ResetPutsTheCursorAtTheEndWithinTheField) {
    struct Case {
        const char* text;
        int cursor;
    };
    // Setting a text leaves the scroll at 0, so the cursor goes to the length or to the last of
    // the 7 cells, index 6, whichever is smaller.
    for (const Case& c :
         {Case{"", 0}, Case{"abc", 3}, Case{"abcdef", 6}, Case{"abcdefg", 6}, Case{kTwenty, 6}}) {
        SCOPED_TRACE(c.text);
        set(c.text);
        EXPECT_EQ(text_field.length, int(std::strlen(c.text)));
        EXPECT_EQ(text_field.cursor, c.cursor);
        EXPECT_EQ(text_field.scroll, 0);
    }
}

TEST_F(TextFieldTest, EveryEditingKey) {
    const int up = kKeyUp, down = kKeyDown, left = kKeyLeft, right = kKeyRight;
    const int bs = test::kBackspace, del = test::kDeleteKey, esc = test::kEscape;
    auto k = test::key_of;
    struct Case {
        const char* name;
        const char* start;
        std::vector<int> keys;
        const char* text;
        int cursor, scroll;
    };
    // The cursor is an index into the text and the scroll is the first index shown, with the
    // cursor kept at most 6 cells after it. Typing two letters after "abcdef" moves the cursor
    // from 6 to 8, so the scroll becomes 2. In the full text, down gives cursor 20 and scroll 14;
    // seven lefts reach 13, one before the first shown, and the scroll follows to 13.
    for (const Case& c : {
             Case{"typing inserts at the cursor", "abc", {up, k('X'), k('y')}, "Xyabc", 2, 0},
             Case{"typing at the end appends", "abc", {k('d')}, "abcd", 4, 0},
             Case{"left and right stop at the ends",
                  "abc",
                  {right, left, left, left, left},
                  "abc",
                  0,
                  0},
             Case{"backspace removes before the cursor", "abc", {left, bs}, "ac", 1, 0},
             Case{"backspace at the start does nothing", "abc", {up, bs}, "abc", 0, 0},
             Case{"delete removes at the cursor", "abc", {up, del}, "bc", 0, 0},
             Case{"the Delete key removes at the cursor", "abc", {up, 0x5300}, "bc", 0, 0},
             Case{"delete at the end removes the last", "abc", {del}, "ab", 2, 0},
             Case{"delete on an empty text does nothing", "", {del, bs}, "", 0, 0},
             Case{"escape empties the field", "abc", {esc, k('z')}, "z", 1, 0},
             Case{"a full field takes no more", kTwenty, {down, k('Z')}, kTwenty, 20, 14},
             Case{"keys without a glyph insert nothing",
                  "abc",
                  {0x0F09, 0x3B00, 0x01C8},
                  "abc",
                  3,
                  0},
             Case{"typing past the field scrolls", "abcdef", {k('g'), k('h')}, "abcdefgh", 8, 2},
             Case{"up goes to the start", kTwenty, {down, up}, kTwenty, 0, 0},
             Case{"left past the first shown scrolls back",
                  kTwenty,
                  {down, left, left, left, left, left, left, left},
                  kTwenty,
                  13,
                  13},
         }) {
        SCOPED_TRACE(c.name);
        set(c.start);
        // Escape only empties the text and editing goes on, so the closing Enter still gives 1 in
        // that case too.
        EXPECT_EQ(edit(c.keys), 1);
        EXPECT_EQ(shown(), c.text);
        EXPECT_EQ(text_field.length, int(std::strlen(c.text)));
        EXPECT_EQ(text_field.cursor, c.cursor);
        EXPECT_EQ(text_field.scroll, c.scroll);
    }
}

TEST_F(TextFieldTest, EndKeyShowsTheLastSixCharactersAndTheCursorAfterThem) {
    set(kTwenty);
    redraw(&field);
    ASSERT_EQ(edit({kKeyDown}), 1);
    EXPECT_EQ(text_field.cursor, 20);
    EXPECT_EQ(text_field.scroll, 14);
    // The cells of the field as they should look: "OPQRST" and a blank cell for the cursor.
    std::vector<uint8_t> expected(64000, 0);
    // The expected cells are drawn into a separate 320 by 200 buffer with the same font routine,
    // so the comparison needs no stored glyph data. Scroll 14 starts at "O", the fifteenth letter.
    draw_menu_font(expected.data(), cell_x(0), field.y + 2, "OPQRST ", menu_color(0),
                   menu_color(2));
    for (int y = field.y + 3; y < field.y + 9; ++y) {
        for (int x = cell_x(0); x < cell_x(7); ++x) {
            if (x == cell_x(6)) continue;  // the idle cursor's line
            ASSERT_EQ(test::display_pixels()[size_t(y * 320 + x)], expected[size_t(y * 320 + x)])
                << "at " << x << ", " << y;
        }
        // The column skipped above is checked here: the cursor's line stands at the left edge of
        // the seventh cell.
        EXPECT_EQ(test::display_pixels()[size_t(y * 320 + cell_x(6))], menu_color(0));
    }
}

TEST_F(TextFieldTest, PressInsideMovesTheCursorAndOutsideEndsEditing) {
    set("abc");
    pointer_at(200, 150);
    // The click puts the cursor at 1, so "X" gives "aXbc". The next click lands on cell 6 but the
    // cursor stops at the length, 4, and "Y" is appended.
    click_at(cell_x(1) + 3, field.y + 6);  // on "b"
    key(test::key_of('X'));
    click_at(cell_x(6) + 3, field.y + 6);  // past the end: at most the length
    key(test::key_of('Y'));
    click_at(field.x + field.w + 20, field.y + 6);  // outside
    EXPECT_EQ(edit_text_field(&field), 0);
    EXPECT_EQ(shown(), "aXbcY");
    EXPECT_TRUE(input_state().skip_poll);  // the caller sees the same press
}

TEST_F(TextFieldTest, PressInTheMarginLeftOfTheTextPutsTheCursorOnTheFirstShown) {
    text_field.dx = 9;
    set("ABCDEFGHIJKLMNOPQRS");
    pointer_at(200, 150);
    key(kKeyDown);                       // shows from the 14th character on
    // Down puts the cursor at 19 and the scroll at 13. The click is at -8 from the text, and -8 /
    // 6 is -1 in integers, which unclamped would give index 12. The cursor must stay at 13, so "x"
    // goes before "N".
    click_at(field.x + 1, field.y + 6);  // 8 pixels left of the text
    key(test::key_of('x'));
    key(test::kEnter);
    EXPECT_EQ(edit_text_field(&field), 1);
    EXPECT_EQ(shown(), "ABCDEFGHIJKLMxNOPQRS");
}

TEST_F(TextFieldTest, SetCutsATextLongerThanTheFieldAndKeepsTheOldOne) {
    set("old");
    set("0123456789012345678901234567890123456789");
    EXPECT_EQ(shown(), "01234567890123456789");
    EXPECT_EQ(text_field.length, kCapacity);
    EXPECT_STREQ(previous.data(), "old");
}

TEST_F(TextFieldTest, UndoExchangesTheTextsTerminatorsIncluded) {
    set(kTwenty);
    set("ab");
    // This is the byte where the full text's terminator belongs. If the exchange left it alone,
    // the restored 20 letters would run on into the stray byte.
    text.back() = 'X';  // a stray byte past the short text's end
    Button undo{nullptr, nullptr, 110, 50, 30, 12, "undo"};
    undo.see = see_button;
    text_field_undo(&undo, &field);
    EXPECT_EQ(shown(), kTwenty);
    EXPECT_EQ(text_field.length, kCapacity);
    EXPECT_STREQ(previous.data(), "ab");
    text_field_undo(&undo, &field);
    EXPECT_EQ(shown(), "ab");
}

TEST_F(TextFieldTest, UndoWithoutAPreviousBufferKeepsTheText) {
    // Both setting and undoing have to cope with no place for the old text.
    text_field.previous = nullptr;
    set("abc");
    Button undo{nullptr, nullptr, 110, 50, 30, 12, "undo"};
    undo.see = see_button;
    text_field_undo(&undo, &field);
    EXPECT_EQ(shown(), "abc");
}

TEST_F(TextFieldTest, EditingStartsByKeepingTheTextInPrevious) {
    set("abc");
    ASSERT_EQ(edit({test::kEscape, test::key_of('q')}), 1);
    // Setting "abc" had stored the empty old text here, so "abc" can only have come from the start
    // of the edit.
    EXPECT_STREQ(previous.data(), "abc");
}

TEST_F(TextFieldTest, CloseRequestEndsEditingAtOnce) {
    set("abc");
    pointer_at(field.x + 10, field.y + 5);  // a right press here would only move the cursor
    request_quit();
    // No key or button is queued. The result is 0, as for a press outside, and not the 1 of Enter.
    EXPECT_EQ(edit_text_field(&field), 0);
    EXPECT_EQ(shown(), "abc");
}

}  // namespace
}  // namespace kx
