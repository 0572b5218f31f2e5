// The file named on the command line, opened once the program has started.
#pragma once

#include <string>

namespace kx {

// Remembers the host path to open; empty for none.
void set_file_to_open(const std::string& host_path);
// Opens it as its kind says: an FLI or an FLC of 320 by 200 as the flic, an FLC of another size
// or an animated GIF imported as the flic (each asking first unless the flic it replaces is
// empty), a GIF87a of the screen's size or a PIC picture into the current frame, any other PNG
// or GIF scaled and reduced to 256 colours into it (asking first unless the frame is empty).
// A file that cannot be read gives its message and leaves everything as it was.
void open_file_at_start();

}  // namespace kx
