// The kinetra program: the SDL window, the program's own folder as drive C:, then the program.
#include "program/program.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    kx::install_termination_handler();
    kx::install_backend(kx::sdl::backend());
    kx::set_program_home(kx::default_program_home());
    int code = kx::program_main();
    kx::sdl::close_window();
    return code;
}
