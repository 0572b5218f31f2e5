#include "ui/text/text_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "canvas.h"

namespace kx {
namespace {

const Font& sys() {
    return system_font();
}

// Every line next_line gives, with newlines kept as '\n'.
std::vector<std::string> lines_of(const Font& font, const char* text, int box_width) {
    std::vector<std::string> lines;
    LineBuffer line;
    while ((text = next_line(font, text, box_width, line, '\n')) != nullptr) {
        lines.emplace_back(line.data());
    }
    return lines;
}

TEST(NextChunk, AWordWithTheBlanksAfterItOrANewlineAlone) {
    struct Case {
        const char* text;
        int box_width;
        const char* chunk;
        int width;
        int used;  // characters the chunk takes from the text
    };
    // clang-format off
    const Case cases[] = {
        {"ab  cd", 60, "ab  ", 24, 4},
        {"ab  cd", 18, "ab ", 18, 3},      // the blanks go in while they fit
        {"abcdefgh", 30, "abcde", 30, 5},  // a word wider than the box is cut
        {"a\tb", 60, "a    ", 30, 2},      // a tab is four spaces
        {"a\tb", 18, "a  ", 18, 2},        // and is used up when only some fit
        {"\nab", 60, "\n", 0, 1},
        {"\rab", 60, "\r", 0, 1},
        {"ab\ncd", 60, "ab", 12, 2},
        {"  ab", 60, "  ", 12, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        LineBuffer chunk;
        int width = -1;
        const char* after = next_chunk(c.text, chunk, sys(), c.box_width, width);
        EXPECT_STREQ(chunk.data(), c.chunk) << c.text;
        EXPECT_EQ(width, c.width) << c.text;
        EXPECT_EQ(after, c.text + c.used) << c.text;
    }
    LineBuffer chunk;
    int width = -1;
    EXPECT_EQ(next_chunk("", chunk, sys(), 60, width), nullptr);
    EXPECT_EQ(width, 0);
}

TEST(NextLine, ChunksArePackedIntoLinesNoWiderThanTheBox) {
    struct Case {
        const char* text;
        int box_width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 60, {}},
        {"ab", 60, {"ab"}},
        {"ab cd ef", 36, {"ab cd ", "ef"}},
        {"abcdefgh", 30, {"abcde", "fgh"}},  // a long word goes on on the next line
        {"a\tb", 60, {"a    b"}},
        {"a\tb", 18, {"a  ", "b"}},
        {"ab\ncd", 60, {"ab\n", "cd"}},
        {"ab\n", 60, {"ab\n"}},
        {"\n\n", 60, {"\n", "\n"}},
        {"ab cd\nef", 18, {"ab ", "cd\n", "ef"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines_of(sys(), c.text, c.box_width), c.lines) << c.text;
        EXPECT_EQ(count_lines(sys(), c.text, c.box_width), int(c.lines.size())) << c.text;
    }
    LineBuffer line;
    EXPECT_EQ(next_line(sys(), nullptr, 60, line, '\n'), nullptr);
    EXPECT_EQ(count_lines(sys(), nullptr, 60), 0);
}

TEST(NextLine, TheNewlineReplacementEndsTheLineOrStaysInIt) {
    LineBuffer line;
    const char* text = "ab\ncd";
    EXPECT_EQ(next_line(sys(), text, 60, line, 0), text + 3);
    EXPECT_EQ(std::string(line.data(), 4), std::string("ab\0\0", 4));
    EXPECT_EQ(next_line(sys(), text, 60, line, '|'), text + 3);
    EXPECT_STREQ(line.data(), "ab|");
}

TEST(NextLine, ACharacterWiderThanTheBoxStandsAloneOnItsLine) {
    struct Case {
        const char* text;
        int box_width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ab", 4, {"a", "b"}},
        {"a\nb", 4, {"a\n", "b"}},  // the newline stays with the character before it
        {" a", 4, {" ", "a"}},      // a space wider than the box too
        {"a\tb", 4, {"a", "b"}},    // the tab goes with the character, none of it fitting
        {"ab", 0, {"a", "b"}},
        {"ab", -5, {"a", "b"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lines_of(sys(), c.text, c.box_width), c.lines) << c.text;
        EXPECT_EQ(count_lines(sys(), c.text, c.box_width), int(c.lines.size())) << c.text;
    }
}

// A font of one-pixel characters fits more of them across a box than a line buffer holds.
struct ThinFont {
    std::array<uint16_t, 3> offsets{0, 1, 1};
    std::array<uint8_t, 1> strip{0x80};
    Font font{.type = kFontFixed,
              .first = 32,
              .last = 33,
              .max_char_width = 1,
              .form_width = 1,
              .form_height = 1,
              .offsets = offsets.data(),
              .strip = strip.data()};
};

TEST(NextLine, NoLineOutgrowsItsBuffer) {
    ThinFont thin;
    const std::string words = [] {
        std::string s;
        for (int i = 0; i < 200; ++i) s += "abc ";
        return s;
    }();
    const std::string long_word(600, 'x');
    for (const std::string& text : {words, long_word, words + "\n" + long_word}) {
        const std::vector<std::string> lines = lines_of(thin.font, text.c_str(), 320);
        std::string joined;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), size_t(kLineChars) + 1);
            joined += line;
        }
        EXPECT_EQ(joined, text);  // nothing lost, nothing repeated
        EXPECT_EQ(count_lines(thin.font, text.c_str(), 320), int(lines.size()));
    }
    EXPECT_EQ(lines_of(thin.font, words.c_str(), 320)[0].size(), 252u);  // 63 words whole
    EXPECT_EQ(lines_of(thin.font, long_word.c_str(), 320)[0].size(), size_t(kLineChars));
}

// The system font's characters drawn one by one where a test expects them.
struct Placed {
    char c;
    int x, y;
};

void expect_drawn(const test::Canvas& canvas, const std::vector<Placed>& placed,
                  const std::string& what) {
    test::Canvas expected(canvas.screen.width, canvas.screen.height);
    for (const Placed& p : placed) expected.put_char(sys(), p.c, p.x, p.y);
    EXPECT_EQ(canvas.picture(), expected.picture()) << what;
}

TEST(DrawTextBox, EachJustificationPlacesTheCharactersOfEveryLine) {
    // A 31-pixel box from x = 5: "abc " | "de" and a newline | "fg", the lines 8 apart from
    // y = 1. Each case gives where a to g are drawn.
    const char* text = "abc de\nfg";
    const int rows[7] = {1, 1, 1, 9, 9, 17, 17};
    struct Case {
        int justification;
        std::array<int, 7> x;
    };
    const Case cases[] = {
        {kJustifyLeft, {5, 11, 17, 5, 11, 5, 11}},
        {kJustifyRight, {18, 24, 30, 24, 30, 24, 30}},   // slack 13 and 19, trailing space left out
        {kJustifyCentre, {11, 17, 23, 14, 20, 14, 20}},  // half the slack, truncated
        // 13 over two gaps: 0, 6.5 rounded to 7, 13; a line ending in a newline as left
        {kJustifyFill, {5, 18, 30, 5, 11, 5, 30}},
        {7, {5, 11, 17, 5, 11, 5, 11}},
    };
    for (const Case& c : cases) {
        test::Canvas canvas(40, 24);
        draw_text_box(canvas.screen, sys(), text, 5, 1, 31, 40, 1, plot_on_screen, 0,
                      c.justification);
        std::vector<Placed> placed;
        for (int i = 0; i < 7; ++i) placed.push_back({char('a' + i), c.x[size_t(i)], rows[i]});
        expect_drawn(canvas, placed, "justification " + std::to_string(c.justification));
    }
}

TEST(DrawTextBox, AJustifiedLineEndingInANewlineStaysUnjustified) {
    test::Canvas canvas(40, 16);
    draw_text_box(canvas.screen, sys(), "ab\ncd", 0, 0, 30, 16, 1, plot_on_screen, 0, kJustifyFill);
    expect_drawn(canvas, {{'a', 0, 0}, {'b', 6, 0}, {'c', 0, 8}, {'d', 24, 8}}, "ab / cd");
}

TEST(DrawLine, LinesOfOneCharacterAndNewlineMarksAreDrawnPlainly) {
    struct Case {
        const char* line;
        int justification;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        {"a", kJustifyFill, {{'a', 0, 0}}},
        {"a  \n", kJustifyFill, {{'a', 0, 0}}},
        {"ab\n", kJustifyLeft, {{'a', 0, 0}, {'b', 6, 0}}},  // the newline draws no glyph
        {"ab \t\n", kJustifyRight, {{'a', 18, 0}, {'b', 24, 0}}},
        {"", kJustifyFill, {}},
    };
    for (const Case& c : cases) {
        test::Canvas canvas(40, 8);
        draw_line(canvas.screen, sys(), c.line, 0, 0, 30, 1, plot_on_screen, c.justification);
        expect_drawn(canvas, c.placed, c.line);
    }
}

TEST(DrawTextBox, LinesAreDrawnWhileTheRestOfTheBoxHoldsAWholeLine) {
    struct Case {
        int box_height;
        int lines_drawn;
    };
    // Lines step 8; the box goes on while what is left after a line is at least 6.
    const Case cases[] = {{1, 1}, {13, 1}, {14, 2}, {21, 2}, {22, 3}, {100, 3}};
    for (const Case& c : cases) {
        test::Canvas canvas(12, 32);
        draw_text_box(canvas.screen, sys(), "a\nb\nc", 0, 0, 12, c.box_height, 1, plot_on_screen, 0,
                      kJustifyLeft);
        std::vector<Placed> placed;
        for (int i = 0; i < c.lines_drawn; ++i) placed.push_back({char('a' + i), 0, 8 * i});
        expect_drawn(canvas, placed, "height " + std::to_string(c.box_height));
    }
}

TEST(DrawTextBox, SkippedLinesAreTheOnesCountLinesCounts) {
    const char* text = "one two three\nfour five six seven eight\n\nnine ten";
    const int box = 60;
    const int count = count_lines(sys(), text, box);
    ASSERT_EQ(count, 7);  // "one two " "three" "four five " "six seven " "eight" "" "nine ten"
    const char* line_start = text;
    LineBuffer line;
    for (int skip = 0; skip <= count; ++skip) {
        test::Canvas skipped(64, 56), from_line(64, 56);
        draw_text_box(skipped.screen, sys(), text, 0, 0, box, 56, 1, plot_on_screen, skip,
                      kJustifyLeft);
        draw_text_box(from_line.screen, sys(), line_start, 0, 0, box, 56, 1, plot_on_screen, 0,
                      kJustifyLeft);
        EXPECT_EQ(skipped.picture(), from_line.picture()) << "skip " << skip;
        EXPECT_EQ(count_lines(sys(), line_start, box), count - skip);
        if (skip < count) line_start = next_line(sys(), line_start, box, line, 0);
    }
    test::Canvas blank(64, 56), all_skipped(64, 56);
    draw_text_box(all_skipped.screen, sys(), text, 0, 0, box, 56, 1, plot_on_screen, count,
                  kJustifyLeft);
    EXPECT_EQ(all_skipped.picture(), blank.picture());
}

}  // namespace
}  // namespace kx
