/*
 * Turns script text into a flat list of steps, one device change each, and key names into 16-bit
 * codes. The text is read line by line; each line is split into words, its command word picks a
 * branch, and that branch checks its arguments before it appends steps stamped with the line
 * number. The parser carries the held mouse buttons from line to line, so a press in one line
 * stays down in later ones until something releases it. The first bad line ends the parse with a
 * message.
 */
#include "program/script_input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <sstream>
#include <string_view>

#include "platform/pc_keys.h"
#include "platform/platform.h"

namespace kx {
namespace {

// The scan code is in the high byte and the character in the low one: 0x1C0D for Enter is scan
// code 0x1C with character 0x0D.
struct NamedKey {
    std::string_view name;
    int code;
};

// Extended keys carry character 0 and only their scan code; the others carry both.
constexpr std::array<NamedKey, 26> kNamedKeys{{
    {"Enter", 0x1C0D},    {"Esc", 0x011B},    {"Tab", 0x0F09},      {"Backspace", 0x0E08},
    {"Space", 0x3920},    {"Up", 0x4800},     {"Down", 0x5000},     {"Left", 0x4B00},
    {"Right", 0x4D00},    {"Home", 0x4700},   {"End", 0x4F00},      {"PageUp", 0x4900},
    {"PageDown", 0x5100}, {"Insert", 0x5200}, {"Delete", 0x5300},   {"F1", 0x3B00},
    {"F2", 0x3C00},       {"F3", 0x3D00},     {"F4", 0x3E00},       {"F5", 0x3F00},
    {"F6", 0x4000},       {"F7", 0x4100},     {"F8", 0x4200},       {"F9", 0x4300},
    {"F10", 0x4400},      {"Escape", 0x011B},
}};

// A typed character comes from the key that types it on a US keyboard; -1 when none does.
int char_key_code(char c) {
    // The cast keeps a character above 127 from turning into a negative number where char is
    // signed.
    const int code = key_code_for_text(uint8_t(c), 0);
    return code != 0 ? code : -1;
}

// Compares ASCII names without regard to case; the lengths must match, so "Page" does not find
// "PageUp".
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(uint8_t(a[i])) != std::tolower(uint8_t(b[i]))) return false;
    }
    return true;
}

// A letter or digit key with modifiers named before it ("Ctrl+Z", "Ctrl+Shift+Z", "Alt+X"; any
// order, case ignored), coded as the keyboard layer codes the press; -1 when the name is not one
// or the combination gives no key.
int modified_key_code(std::string_view name) {
    KeyPress press;
    bool modified = false;
    // Each pass takes one modifier off the front, so "Ctrl+Shift+Z" shrinks to "Shift+Z" and then
    // "Z". A plus at the very end is not taken as a separator, which leaves "Ctrl+" without a
    // modifier and so refused below.
    for (size_t plus = name.find('+'); plus != std::string_view::npos && plus + 1 < name.size();
         plus = name.find('+')) {
        const std::string_view modifier = name.substr(0, plus);
        if (same_name(modifier, "Ctrl")) {
            press.ctrl = true;
        } else if (same_name(modifier, "Shift")) {
            press.shift = true;
        } else if (same_name(modifier, "Alt")) {
            press.alt = true;
        } else {
            return -1;
        }
        modified = true;
        name.remove_prefix(plus + 1);
    }
    // Exactly one character must remain after the modifiers, so "Ctrl+F1" has no code here.
    if (!modified || name.size() != 1) return -1;
    // Case is folded because Shift is told by its own flag: "Ctrl+z" and "Ctrl+Z" are the same
    // press.
    const char c = char(std::tolower(uint8_t(name[0])));
    if (c >= 'a' && c <= 'z') {
        press.usage = hid::kA + (c - 'a');
        press.letter = c;
    } else if (c >= '1' && c <= '9') {
        press.usage = hid::k1 + (c - '1');
    } else if (c == '0') {
        press.usage = hid::k0;
    } else {
        return -1;
    }
    const int code = key_code_for_press(press);
    // Shift alone types: a capital letter; what it types on a digit depends on the layout.
    if (code == kKeyFromText) {
        // The letter is set only for a to z, so "Shift+A" gives the code of a capital A and
        // "Shift+1" gives -1.
        if (!press.letter) return -1;
        return key_code_for_text(uint8_t(std::toupper(uint8_t(c))), press.usage);
    }
    return code > 0 ? code : -1;
}

// Runs of blanks count as one separator and no word is ever empty, so the first character of a
// word can be read without a check.
std::vector<std::string> split_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Everything after the command word and one blank, kept as written (for "type" and "shot").
std::string rest_of_line(const std::string& line, const std::string& command) {
    // The command is the line's first word, so the first match is the command itself even when the
    // line is indented.
    size_t start = line.find(command) + command.size();
    if (start < line.size()) ++start;
    return line.substr(std::min(start, line.size()));
}

// Holds the state that lasts from one line to the next. The checking methods return false once
// they have set the error, and their callers pass that false straight up.
struct Parser {
    std::vector<ScriptStep>* steps = nullptr;
    int line_number = 0;
    int held = 0;  // the buttons the script holds down at this point
    std::string error;

    bool fail(const std::string& message) {
        error = "line " + std::to_string(line_number) + ": " + message;
        return false;
    }

    void add(ScriptStep::Kind kind, int a, int b = 0, std::string file = {}) {
        steps->push_back({kind, a, b, std::move(file), line_number});
    }
    void move(int x, int y) { add(ScriptStep::Kind::move, x, y); }
    // Steps carry the full set of held buttons, not the change, so the new set must be remembered
    // here for the next command to build on.
    void buttons(int now_held) {
        held = now_held;
        add(ScriptStep::Kind::buttons, held);
    }

    // Leaves *out untouched on failure. The whole word must be consumed: "12px" is refused
    // although it starts with a number. Both limits are allowed values.
    bool number(const std::string& word, const char* what, int low, int high, int* out) {
        int value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size()) {
            return fail(std::string(what) + " is not a number: \"" + word + "\"");
        }
        if (value < low || value > high) {
            return fail(std::string(what) + " must be " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not " + word);
        }
        *out = value;
        return true;
    }
    // Reads two words without checking that they exist, so the argument count must be checked
    // first.
    bool point(const std::vector<std::string>& w, size_t at, int* x, int* y) {
        return number(w[at], "x", 0, kDisplayWidth - 1, x) &&
               number(w[at + 1], "y", 0, kDisplayHeight - 1, y);
    }
    // A missing word means left, which is what makes the button optional in "down", "up" and
    // "click".
    bool button(const std::vector<std::string>& w, size_t at, int* bit) {
        if (w.size() <= at || w[at] == "left") {
            *bit = kMouseLeft;
        } else if (w[at] == "right") {
            *bit = kMouseRight;
        } else {
            return fail("button must be left or right, not \"" + w[at] + "\"");
        }
        return true;
    }
    bool arguments(const std::vector<std::string>& w, size_t least, size_t most) {
        size_t given = w.size() - 1;
        if (given >= least && given <= most) return true;
        std::string wanted = least == most ? std::to_string(least)
                                           : std::to_string(least) + " to " + std::to_string(most);
        return fail(w[0] + " takes " + wanted + " arguments, not " + std::to_string(given));
    }

    bool command(const std::string& line) {
        std::vector<std::string> w = split_words(line);
        // Only a # that starts the first word makes a comment; after a command it counts as an
        // argument.
        if (w.empty() || w[0][0] == '#') return true;
        const std::string& name = w[0];
        int x = 0, y = 0, bit = 0;
        if (name == "move") {
            if (!arguments(w, 2, 2) || !point(w, 1, &x, &y)) return false;
            move(x, y);
        } else if (name == "down" || name == "up") {
            if (!arguments(w, 0, 1) || !button(w, 1, &bit)) return false;
            // Only the named button changes, so "down left" followed by "down right" holds both.
            buttons(name == "down" ? held | bit : held & ~bit);
        } else if (name == "click") {
            if (!arguments(w, 2, 3) || !point(w, 1, &x, &y) || !button(w, 3, &bit)) return false;
            move(x, y);
            // Press and release are separate steps because the program sees one change per poll; a
            // single step could not show the button going down.
            buttons(held | bit);
            buttons(held & ~bit);
        } else if (name == "drag") {
            return drag(w);
        } else if (name == "key") {
            if (!arguments(w, 1, 1)) return false;
            int code = script_key_code(w[1]);
            if (code < 0) return fail("unknown key \"" + w[1] + "\"");
            add(ScriptStep::Kind::key, code);
        } else if (name == "type") {
            std::string text = rest_of_line(line, name);
            if (text.empty()) return fail("type needs the text to type");
            for (char c : text) {
                int code = char_key_code(c);
                if (code < 0) return fail("no key types the character code " +
                                          std::to_string(uint8_t(c)));
                add(ScriptStep::Kind::key, code);
            }
        } else if (name == "wait") {
            int polls = 0;
            if (!arguments(w, 1, 1) || !number(w[1], "the poll count", 1, 1000000, &polls)) {
                return false;
            }
            add(ScriptStep::Kind::wait, polls);
        } else if (name == "shot") {
            // Taken from the raw line so that a file name may contain blanks; those at its end are
            // dropped, whereas "type" keeps them as text.
            std::string file = rest_of_line(line, name);
            while (!file.empty() && std::isspace(uint8_t(file.back()))) file.pop_back();
            if (file.empty()) return fail("shot needs a file name");
            add(ScriptStep::Kind::shot, 0, 0, file);
        } else {
            return fail("unknown command \"" + name + "\"");
        }
        return true;
    }

    // A drag moves to its start, presses left, moves to its end in equal steps and releases.
    bool drag(const std::vector<std::string>& w) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, count = 8;
        if (!arguments(w, 4, 5) || !point(w, 1, &x0, &y0) || !point(w, 3, &x1, &y1)) return false;
        // Six words are the command, four coordinates and the optional step count, which otherwise
        // stays 8.
        if (w.size() == 6 && !number(w[5], "the step count", 1, 10000, &count)) return false;
        move(x0, y0);
        buttons(held | kMouseLeft);
        for (int i = 1; i <= count; ++i) {
            // Multiplying before dividing keeps the steps even, and the last one lands exactly on
            // the end. From 10 to 20 in 8 steps, x runs 11, 12, 13, 15, 16, 17, 18, 20.
            move(x0 + (x1 - x0) * i / count, y0 + (y1 - y0) * i / count);
        }
        buttons(held & ~kMouseLeft);
        return true;
    }
};

}  // namespace

// A single character is looked up as typed, so "a" and "A" are told apart, while longer names
// ignore case.
int script_key_code(const std::string& key) {
    if (key.size() == 1) return char_key_code(key[0]);
    for (const NamedKey& named : kNamedKeys) {
        if (same_name(named.name, key)) return named.code;
    }
    return modified_key_code(key);
}

// The steps pointer must not be null, but error may be; it is written only on failure.
bool parse_script(const std::string& text, std::vector<ScriptStep>* steps, std::string* error) {
    steps->clear();
    Parser parser;
    parser.steps = steps;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Counted before parsing, blank and comment lines included, so that messages match the
        // line an editor shows.
        ++parser.line_number;
        // Lines ending in CR LF keep the CR after getline, and "type" would otherwise try to type
        // it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!parser.command(line)) {
            if (error) *error = parser.error;
            return false;
        }
    }
    return true;
}

}  // namespace kx
