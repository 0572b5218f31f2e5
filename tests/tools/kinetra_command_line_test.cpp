// The windowed program's command line: what --help, --version and bad arguments print and the
// exit code they give, all before any window opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <string>

#include "program/command_line.h"
#include "support/test_env.h"

namespace kx {
namespace {

// Calls parse_command_line directly, with no process started, so a failure here lies in the
// parsing and not in how the program prints or exits.
TEST(CommandLine, ParsesOptionsAndOneFile) {
    using Action = CommandLine::Action;
    struct Case {
        std::vector<const char*> args;
        Action action;
        std::string file, problem;
    };
    // The rows fix what wins over what. A bare -- ends the options, so the next word is a file
    // even though it starts with dashes, and a lone - is a file name too. Help wins over a file
    // already given and leaves the file empty; --version still gives version when an unknown
    // option follows it.
    const std::array cases{
        Case{{}, Action::run, "", ""},
        Case{{"walk.fli"}, Action::run, "walk.fli", ""},
        Case{{"--", "--odd name.gif"}, Action::run, "--odd name.gif", ""},
        Case{{"-"}, Action::run, "-", ""},
        Case{{"walk.fli", "--help"}, Action::help, "", ""},
        Case{{"--version", "--bogus"}, Action::version, "", ""},
        Case{{"--bogus"}, Action::bad, "", "unknown option --bogus"},
        Case{{"-x", "walk.fli"}, Action::bad, "", "unknown option -x"},
        Case{{"a.fli", "b.fli"}, Action::bad, "", "only one file can be opened"},
    };
    for (const Case& c : cases) {
        // The parser has to skip argv[0], the program's own name: with no arguments argc is 1 and
        // the action is run.
        std::vector<const char*> argv{"kinetra"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine line = parse_command_line(int(argv.size()), argv.data());
        EXPECT_EQ(line.action, c.action) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(line.file, c.file);
        EXPECT_EQ(line.problem, c.problem);
    }
}

struct ProgramRun {
    int code;
    std::string first_out, first_err;
};

// Without a newline find gives npos and substr keeps the whole text; an empty text stays empty.
std::string first_line(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// The paths are quoted for the shell but args is not, so the shell splits it: "one.fli two.fli"
// arrives as two arguments. Input comes from /dev/null, so the program cannot sit waiting on a
// terminal.
ProgramRun run_program(const std::string& args, const std::string& program = test::program_path()) {
    const std::string dir = test::make_temp_dir();
    const std::string command =
        "'" + program + "' " + args + " >'" + dir + "/out' 2>'" + dir + "/err' </dev/null";
    const int status = std::system(command.c_str());
    // system returns a wait status, which has to be unpacked into an exit code; -1 stands for
    // anything but a normal exit and matches no expected code.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            first_line(test::read_host_text(dir + "/out")),
            first_line(test::read_host_text(dir + "/err"))};
}

TEST(CommandLine, TheProgramAnswersBeforeOpeningAWindow) {
    if (test::program_path().empty()) GTEST_SKIP() << "built without the windowed program";
    struct Case {
        const char* args;
        int code;
        std::string out, err;
    };
    const std::array cases{
        Case{"--help", 0, "Usage: kinetra [FILE]", ""},
        Case{"-h", 0, "Usage: kinetra [FILE]", ""},
        Case{"--version", 0, version_text(), ""},
        Case{"--bogus", 2, "", "kinetra: unknown option --bogus"},
        Case{"one.fli two.fli", 2, "", "kinetra: only one file can be opened"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = run_program(c.args);
        EXPECT_EQ(run.code, c.code) << c.args;
        EXPECT_EQ(run.first_out, c.out) << c.args;
        EXPECT_EQ(run.first_err, c.err) << c.args;
    }
}

// Every installed program answers --help and --version on standard output with exit code 0,
// and an unknown option with its usage and exit code 2.
TEST(CommandLine, TheToolsAnswerHelpAndVersion) {
    // Keeps the space in front, so a tool's name can be joined straight on. The text must contain
    // a space: otherwise find gives npos and substr throws.
    const std::string version = version_text().substr(version_text().find(' '));
    for (const std::string tool : {"kinetra-flic", "kinetra-script"}) {
        SCOPED_TRACE(tool);
        const std::string path = test::tool_path(tool);
        struct Case {
            const char* args;
            int code;
            std::string out, err;
        };
        const std::array cases{
            Case{"--help", 0, "usage: " + tool + " ", ""},
            Case{"-h", 0, "usage: " + tool + " ", ""},
            Case{"--version", 0, tool + version, ""},
            Case{"--bogus", 2, "", tool + ": "},
        };
        for (const Case& c : cases) {
            const ProgramRun run = run_program(c.args, path);
            EXPECT_EQ(run.code, c.code) << c.args;
            // The usage line goes on after the tool's name, so just as many characters are
            // compared as the expected text has.
            EXPECT_EQ(run.first_out.substr(0, c.out.size()), c.out) << c.args;
            EXPECT_EQ(run.first_err.substr(0, c.err.size()), c.err) << c.args;
        }
    }
}

}  // namespace
}  // namespace kx
