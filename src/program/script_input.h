// Scripted input for batch runs: a plain-text script, one command a line, turned into the
// sequence of device changes the program's polls will see, one change per poll.
#pragma once

#include <string>
#include <vector>

namespace kx {

struct ScriptStep {
    enum class Kind { move, buttons, key, wait, shot };
    Kind kind = Kind::wait;
    int a = 0;         // move: x; buttons: the buttons now held; key: 16-bit code; wait: polls
    int b = 0;         // move: y
    std::string file;  // shot: where the picture of the display goes
    int line = 0;      // the script line the step came from
};

// Parses a whole script. On a bad line returns false and sets *error to a one-line message that
// starts with the line number ("line 3: ..."); *steps then holds the steps before that line.
bool parse_script(const std::string& text, std::vector<ScriptStep>* steps, std::string* error);

// The 16-bit key code of a key name ("Enter", "F1", "PageUp"; case is ignored), of a single
// printable character, or of a letter or digit with modifiers ("Ctrl+Z", "Ctrl+Shift+Z",
// "Alt+X"), with the PC scan code in the high byte; -1 when there is none.
int script_key_code(const std::string& key);

}  // namespace kx
