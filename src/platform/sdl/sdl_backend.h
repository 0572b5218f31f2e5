// The SDL2 backend: the display in a resizable window, scaled by a whole factor with square
// nearest-neighbour pixels, or stretched to 4:3 (rows 6/5 taller) when the user asks for it.
//
// Keys the window handles itself and never passes on: F11 and Alt+Enter toggle full screen,
// F12 toggles the 4:3 aspect correction.
//
// Use from main:
//     kx::install_termination_handler();
//     kx::install_backend(kx::sdl::backend());
//     ... run the program; the window opens when the program sets the 320 by 200 mode ...
//     kx::sdl::close_window();   // optional: the window also closes when the process exits
#pragma once

#include "platform/platform.h"

namespace kx::sdl {

struct WindowOptions {
    int scale = 3;            // whole factor from display pixels to window pixels
    bool aspect_4_3 = false;  // start with the aspect correction on
    bool fullscreen = false;
};
// Takes effect when the window opens; call before the program sets the graphics mode.
void configure(const WindowOptions& options);

const Backend& backend();

// Closes the window and releases SDL; the backend can open a new window afterwards.
void close_window();

}  // namespace kx::sdl
