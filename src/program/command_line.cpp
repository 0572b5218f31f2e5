/*
 * Turns the arguments into one CommandLine and builds the help and version texts, printing and
 * opening nothing itself, so the caller must act on the returned action.
 */
#include "program/command_line.h"

namespace kx {

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine line;
    bool options_done = false;
    // The first deciding argument, left to right, ends the parse: `a.fli --help` gives help, but
    // `-z --help` gives bad.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // From here on a leading dash no longer matters, so `-- -a.fli` yields the file "-a.fli".
        if (!options_done && arg == "--") {
            options_done = true;
        } else if (!options_done && (arg == "--help" || arg == "-h")) {
            return {CommandLine::Action::help, "", ""};
        } else if (!options_done && arg == "--version") {
            return {CommandLine::Action::version, "", ""};
        } else if (!options_done && arg.size() > 1 && arg[0] == '-') {
            // A lone "-" fails the size test above and is taken as a file name.
            return {CommandLine::Action::bad, "", "unknown option " + arg};
        } else if (line.file.empty()) {
            line.file = arg;
        } else {
            return {CommandLine::Action::bad, "", "only one file can be opened"};
        }
    }
    return line;
}

std::string usage_text() {
    return "Usage: kinetra [FILE]\n"
           "Paint pictures and animate them frame by frame, 320 by 200 in 256 colours.\n"
           "\n"
           "FILE is opened once the program has started: an FLI animation becomes the\n"
           "flic, a GIF or PIC picture goes into the current frame, and any other PNG or\n"
           "GIF picture is scaled and reduced to 256 colours first.\n"
           "\n"
           "  -h, --help     print this help and exit\n"
           "      --version  print the version and exit\n";
}

std::string version_text() {
    return "kinetra " KX_VERSION;
}

}  // namespace kx
