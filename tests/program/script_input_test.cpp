/*
 * Checks how a text script becomes input steps. Most tests run parse_script through parsed, which
 * turns the steps, or the error message, into one string that a table can hold; spell writes the
 * single step. The last two tests ask script_key_code directly for the codes behind key names,
 * where -1 means that no key has that name.
 */
#include "program/script_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kx {
namespace {

using Kind = ScriptStep::Kind;

// A compact spelling of a step for comparisons: "m10,20", "b1", "k1071", "w5", "s:out.png".
std::string spell(const ScriptStep& s) {
    // Two full-range numbers need at most 25 characters with the terminator. A file name has no
    // such limit, so a shot returns its own string.
    char text[32];
    switch (s.kind) {
        case Kind::move: std::snprintf(text, sizeof text, "m%d,%d", s.a, s.b); break;
        case Kind::buttons: std::snprintf(text, sizeof text, "b%d", s.a); break;
        // Padded to four digits, so Esc reads k011b and the high byte stays visible.
        case Kind::key: std::snprintf(text, sizeof text, "k%04x", s.a); break;
        case Kind::wait: std::snprintf(text, sizeof text, "w%d", s.a); break;
        case Kind::shot: return "s:" + s.file;
    }
    return text;
}

std::string parsed(const std::string& script) {
    std::vector<ScriptStep> steps;
    std::string error;
    // On failure the steps are ignored; the prefix keeps a message from passing for a list of
    // steps.
    if (!parse_script(script, &steps, &error)) return "error " + error;
    std::string out;
    for (const ScriptStep& s : steps) out += (out.empty() ? "" : " ") + spell(s);
    return out;
}

// steps holds the expected spelling or, in the table of bad lines, the whole error text.
struct Case {
    const char* script;
    const char* steps;
};

TEST(ScriptInput, CommandsBecomeOneChangePerPoll) {
    // Button values are sums, left 1 and right 2, so both held is b3. A drag of n steps puts step
    // i at start + distance * i / n, rounded down here: 3 pixels in 2 steps stop at 1 and then 3.
    // Without a count, the 8-pixel diagonal moves one pixel per step.
    const Case cases[] = {
        {"move 10 20", "m10,20"},
        {"move 319 199\nmove 0 0", "m319,199 m0,0"},
        {"click 5 6", "m5,6 b1 b0"},
        {"click 5 6 right", "m5,6 b2 b0"},
        // Presses and releases keep track of what is held, so the other button stays down.
        {"down\ndown right\nup left\nup right", "b1 b3 b2 b0"},
        {"down right\nclick 1 1", "b2 m1,1 b3 b2"},
        {"drag 0 0 8 16 2", "m0,0 b1 m4,8 m8,16 b0"},
        {"drag 0 0 3 0 2", "m0,0 b1 m1,0 m3,0 b0"},
        {"drag 10 10 2 2", "m10,10 b1 m9,9 m8,8 m7,7 m6,6 m5,5 m4,4 m3,3 m2,2 b0"},
        {"key q\nkey Q\nkey 5\nkey ?", "k1071 k1051 k0635 k353f"},
        {"key Enter\nkey esc\nkey Backspace\nkey Tab\nkey Space", "k1c0d k011b k0e08 k0f09 k3920"},
        {"key Up\nkey Down\nkey Left\nkey Right", "k4800 k5000 k4b00 k4d00"},
        {"key Home\nkey End\nkey PageUp\nkey PageDown\nkey Insert\nkey Delete",
         "k4700 k4f00 k4900 k5100 k5200 k5300"},
        {"key F1\nkey F10", "k3b00 k4400"},
        {"type Hi q", "k2348 k1769 k3920 k1071"},
        {"wait 5", "w5"},
        {"shot out dir/a b.png  ", "s:out dir/a b.png"},
        {"# a comment\n\n   # indented comment\nmove 1 2\r\n", "m1,2"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.script), c.steps) << c.script;
}

TEST(ScriptInput, StepsRememberTheirLine) {
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parse_script("# x\nclick 1 1\n\nkey a\n", &steps, &error));
    ASSERT_EQ(steps.size(), 4u);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[2].line, 2);
    EXPECT_EQ(steps[3].line, 4);
}

TEST(ScriptInput, BadLinesNameTheirLineNumber) {
    // The accented letter is two bytes in UTF-8, and the message names the first, 0xC3, as 195:
    // bytes are read as unsigned.
    const Case cases[] = {
        {"frob", "error line 1: unknown command \"frob\""},
        {"move 1 1\n\nmove 10", "error line 3: move takes 2 arguments, not 1"},
        {"move 1 2 3", "error line 1: move takes 2 arguments, not 3"},
        {"move 320 0", "error line 1: x must be 0 to 319, not 320"},
        {"move 0 200", "error line 1: y must be 0 to 199, not 200"},
        {"move -1 0", "error line 1: x must be 0 to 319, not -1"},
        {"move 1x 0", "error line 1: x is not a number: \"1x\""},
        {"click 1 2 middle", "error line 1: button must be left or right, not \"middle\""},
        {"down up", "error line 1: button must be left or right, not \"up\""},
        {"key Nope", "error line 1: unknown key \"Nope\""},
        {"key", "error line 1: key takes 1 arguments, not 0"},
        {"wait 0", "error line 1: the poll count must be 1 to 1000000, not 0"},
        {"wait soon", "error line 1: the poll count is not a number: \"soon\""},
        {"drag 0 0 1", "error line 1: drag takes 4 to 5 arguments, not 3"},
        {"drag 0 0 1 1 0", "error line 1: the step count must be 1 to 10000, not 0"},
        {"type", "error line 1: type needs the text to type"},
        {"type caf\xc3\xa9", "error line 1: no key types the character code 195"},
        {"shot", "error line 1: shot needs a file name"},
    };
    for (const Case& c : cases) EXPECT_EQ(parsed(c.script), c.steps) << c.script;
}

TEST(ScriptInput, KeyNamesIgnoreCaseButSingleCharactersKeepIt) {
    EXPECT_EQ(script_key_code("pageup"), 0x4900);
    EXPECT_EQ(script_key_code("F1"), script_key_code("f1"));
    // The low byte is the character and the high byte the key, so both cases share 0x1E.
    EXPECT_EQ(script_key_code("a"), 0x1E61);
    EXPECT_EQ(script_key_code("A"), 0x1E41);
    EXPECT_EQ(script_key_code("F11"), -1);
    EXPECT_EQ(script_key_code("\t"), -1);
}

TEST(ScriptInput, ModifiersByNameComeBeforeALetterOrDigit) {
    struct Case {
        const char* name;
        int code;
    };
    // Ctrl turns the low byte into the letter's place in the alphabet, 0x1A for Z; Shift with it
    // adds 0x8000, making 0x2C1A into 0xAC1A. Alt clears the low byte, and Shift alone gives the
    // capital.
    const Case cases[] = {
        {"Ctrl+Z", 0x2C1A},
        {"ctrl+y", 0x1519},
        {"Ctrl+Shift+Z", 0xAC1A},
        {"Shift+Ctrl+z", 0xAC1A},
        {"Alt+X", 0x2D00},
        {"Shift+a", 0x1E41},
        {"Alt+5", 0x0600},
        {"Ctrl+1", -1},      // Ctrl on a digit gives no key
        {"Shift+1", -1},     // what it types depends on the layout
        {"Meta+Z", -1},
        {"Ctrl+", -1},
        {"Ctrl+Enter", -1},  // modifiers take letters and digits only
        {"Ctrl+ZZ", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(script_key_code(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace kx
