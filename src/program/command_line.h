// The program's command line: `kinetra [FILE]`, `--help`, `--version`.
#pragma once

#include <string>

namespace kx {

struct CommandLine {
    enum class Action { run, help, version, bad };
    Action action = Action::run;
    std::string file;     // the file to open once the program has started; empty for none
    std::string problem;  // for a bad command line, the one line that says what is wrong
};

CommandLine parse_command_line(int argc, const char* const* argv);
// The text --help prints, ending in a newline.
std::string usage_text();
// "kinetra 0.1"
std::string version_text();

// The exit code of a bad command line.
inline constexpr int kExitBadCommandLine = 2;

}  // namespace kx
