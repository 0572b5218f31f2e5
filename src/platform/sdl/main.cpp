// The kinetra program: the command line, the SDL window, the program's own folder as drive C:,
// then the program.
#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "program/command_line.h"
#include "program/open_at_start.h"
#include "program/program.h"

// Turns the command line into one action: help, version and a bad line print and return before
// anything is installed, while a run installs the termination handler and the SDL backend, sets
// the home folder and the file to open, and only then enters the program.
int main(int argc, char** argv) {
    const kx::CommandLine line = kx::parse_command_line(argc, argv);
    switch (line.action) {
        case kx::CommandLine::Action::help:
            std::fputs(kx::usage_text().c_str(), stdout);
            return 0;
        case kx::CommandLine::Action::version:
            std::puts(kx::version_text().c_str());
            return 0;
        case kx::CommandLine::Action::bad:
            std::fprintf(stderr, "kinetra: %s\n%s", line.problem.c_str(),
                         kx::usage_text().c_str());
            return kx::kExitBadCommandLine;
        case kx::CommandLine::Action::run:
            break;
    }
    kx::install_termination_handler();
    kx::install_backend(kx::sdl::backend());
    kx::set_program_home(kx::default_program_home());
    kx::set_file_to_open(line.file);
    int code = kx::program_main();
    // The window's exit hook calls this again at exit, finding null pointers by then.
    kx::sdl::close_window();
    return code;
}
