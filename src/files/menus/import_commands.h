// Pictures and animations made elsewhere, brought in from the file menus and from the command
// line through the import: a picture into the current frame (Backspace takes it back), an FLC of
// another size or an animated GIF as the flic. The menus' own loads run first and keep their
// messages; the import is offered where they refuse a file it reads.
#pragma once

#include <string>

namespace kx {

// "Import it, scaled to fit in 256 colours?" under the file's name; true on yes.
bool ask_to_import(const std::string& shown);

// The picture scaled to fit and reduced into the current frame, once `confirm` (when given)
// says yes to the picture read. False, the frame as it was, after saying why with the name as
// `shown`, or when not confirmed.
bool picture_import_file(const std::string& name, const std::string& shown,
                         bool (*confirm)(const std::string& shown) = nullptr);

// The animation imported frame by frame as the flic, in place of the one worked on (the caller
// has asked). False after saying why, the flic as it was.
bool flic_import_file(const std::string& name, const std::string& shown);

// PIC FILES' load: as the menu loads it, and where the GIF reader refuses a GIF for its revision
// or size, or the name is a PNG, through the import after asking.
bool picture_load_or_import(const std::string& name);

// FLIC FILES' load: a flic as the menu loads it, and an FLC of another size or an animated GIF,
// which it refuses, through the import after asking.
bool flic_load_or_import(const std::string& name);

}  // namespace kx
