// The web backend: the display drawn on the page's canvas, the pointer and the keys from the
// page's events, and a retrace wait that hands the thread back to the browser until the next
// 70 Hz tick. Built with ASYNCIFY, so the program's own blocking loops run as they are; the
// browser's side is library_kinetra.js.
//
// Use from main:
//     kx::install_backend(kx::web::backend());
//     ... run the program; the canvas shows the display once the program sets the 320 by 200 mode
#pragma once

#include "platform/platform.h"

namespace kx::web {

const Backend& backend();

}  // namespace kx::web
