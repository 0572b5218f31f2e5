/*
 * Checks the string helpers on tables of small cases and the 16-bit number helpers on exact
 * values, including results that wrap. The helpers that change text work in place, so those tests
 * hand them the buffer of a std::string and compare what is left up to the terminator. Copies come
 * from the arena, which ties the copying test and the out-of-memory test to whether an arena has
 * been set up.
 */
#include "base/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory.h"
#include "base/numbers.h"
#include "support/test_env.h"

namespace kx {
namespace {

// Reduces a comparison result to -1, 0 or 1, so that the table fixes only the order of two strings
// and not the size of the difference.
int sign(int v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST(Strings, CompareWithoutCase) {
    struct Case {
        const char *a, *b;
        int sign;
    };
    // The '[' case shows which way letters are folded: '[' is 91, below 'a' at 97 but above 'A' at
    // 65, so -1 is right only when comparing in lower case.
    const std::vector<Case> cases = {
        {"WALK.FLI", "walk.fli", 0}, {"abc", "ABD", -1}, {"b", "A", 1},
        {"ab", "abc", -1},           {"", "", 0},        {"[", "a", -1},  // '[' is not a letter
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign(str_compare_nocase(c.a, c.b)), c.sign) << c.a << " " << c.b;
    EXPECT_EQ(str_compare_nocase("aB", "Ad"), 'b' - 'd');
}

TEST(Strings, Suffixes) {
    struct Case {
        const char* s;
        const char* suffix;
        int has;
        const char* cut;
    };
    // Cutting removes as many characters as the suffix has: "walk.gif" loses 4 of its 8, and
    // "fli", shorter than the suffix, becomes empty.
    const std::vector<Case> cases = {
        {"walk.fli", ".FLI", 1, "walk"}, {"WALK.FLI", ".fli", 1, "WALK"},
        {"walk.gif", ".FLI", 0, "walk"},  // cutting never looks at the text
        {"fli", ".FLI", 0, ""},          {"x", "", 1, "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(str_has_suffix(c.s, c.suffix), c.has) << c.s;
        std::string text = c.s;
        str_cut_suffix(text.data(), c.suffix);
        EXPECT_STREQ(text.c_str(), c.cut) << c.s;
    }
}

TEST(Strings, ChangesInPlaceAndCopies) {
    std::string text = "c:\\kxt/walk-1.fli";
    str_upper(text.data());
    EXPECT_STREQ(text.c_str(), "C:\\KXT/WALK-1.FLI");
    str_replace_char(text.data(), '/', '\\');
    EXPECT_STREQ(text.c_str(), "C:\\KXT\\WALK-1.FLI");

    // The arena must exist before str_dup, which otherwise returns null.
    test::ensure_arena();
    char* copy = str_dup(text.c_str());
    EXPECT_STREQ(copy, text.c_str());
    EXPECT_NE(copy, text.c_str());
    // The copy must be the only block in use at this point.
    EXPECT_EQ(mem_allocated_blocks(), 1u);
    mem_free(copy);

    // The count bounds the search, so a count of 0 gives 0 without looking at a name.
    const char* names[] = {"ab", "", "abcd", "abc"};
    EXPECT_EQ(max_length(names, 4), 4);
    EXPECT_EQ(max_length(names, 0), 0);
    const std::vector<std::string> lines = {"one", "three"};
    EXPECT_EQ(max_length(lines), 5);
}

TEST(Strings, DuplicateFailsQuietlyWithoutMemory) {
    EXPECT_EQ(str_dup("no arena yet"), nullptr);
}

TEST(Numbers, SixteenBitHelpers) {
    EXPECT_EQ(abs16(-5), 5);
    EXPECT_EQ(abs16(7), 7);
    // 32768 does not fit in 16 signed bits, so the lowest value comes back unchanged.
    EXPECT_EQ(abs16(-32768), -32768);
    EXPECT_EQ(min16(-3, 2), -3);
    EXPECT_EQ(min16(4, 4), 4);
    const uint8_t bytes[] = {1, 2, 3, 250};
    EXPECT_EQ(contains_byte(250, bytes, 4), 1);
    EXPECT_EQ(contains_byte(250, bytes, 3), 0);
    EXPECT_EQ(contains_byte(1, bytes, 0), 0);
}

TEST(Numbers, InterpolateRoundsToTheNearestStep) {
    std::vector<int> up, down;
    for (int16_t i = 0; i < 8; ++i) {
        up.push_back(interpolate(0, 63, i, 8));
        down.push_back(interpolate(63, 0, i, 8));
    }
    EXPECT_EQ(up, (std::vector<int>{0, 9, 18, 27, 36, 45, 54, 63}));
    EXPECT_EQ(down, (std::vector<int>{63, 54, 45, 36, 27, 18, 9, 0}));

    // With m = n - 1 the result is (a x (m - i) + b x i + m / 2) / m. When n is 1, m would be a
    // zero divisor, so the start value is returned instead.
    struct Case {
        int16_t a, b, i, n;
        int16_t expected;
        const char* why;
    };
    const std::vector<Case> cases = {
        {17, 99, 0, 1, 17, "a single step is the start value"},
        {17, 99, 5, 1, 17, "whatever the step"},
        {0, 10, 1, 3, 5, "half way"},
        {0, 1, 1, 3, 1, "half a unit rounds up"},
        {0, 3, 1, 5, 1, "(3 + 2) / 4"},
        {0, -63, 1, 8, -8, "negative sums truncate toward zero after the +m/2"},
        {-10, 10, 1, 3, 0, "(10 - 10 + 1) / 2"},
        {0, 1000, 100, 101, -310, "the product wraps at 16 bits: (-31072 + 50) / 100"},
        {300, 0, 0, 200, -28, "a x m wraps: 300 x 199 = 59700 = -5836, (-5836 + 99) / 199"},
    };
    for (const Case& c : cases) EXPECT_EQ(interpolate(c.a, c.b, c.i, c.n), c.expected) << c.why;
}

}  // namespace
}  // namespace kx
