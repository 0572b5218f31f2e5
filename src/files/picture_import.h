// Pictures made elsewhere: a PNG of any size and colour type, or a GIF (87a or 89a, its first
// frame), scaled to 320 by 200 and reduced to one map of 256 colours whose colour 0 is black, so
// that black bars and black backgrounds are the key colour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/rgba_picture.h"
#include "raster/screen.h"

namespace kx {

enum class ImportFit : uint8_t {
    fit,   // the whole picture is shown, with black bars where its shape differs
    crop,  // the picture fills the screen; what stands out past it is cut off evenly
};

// Reads the file `name` into `out`, a full 320 by 200 screen: pixels and colour map. False with
// a one-line reason in *problem when the file cannot be read or is not such a picture; `out` may
// then be partly written. Of a GIF, the first frame is taken.
bool import_picture(const std::string& name, ImportFit fit, Screen* out, std::string* problem);

// A picture already decoded (a frame of an animation) scaled and reduced onto `out` as
// import_picture does.
bool import_rgba(const RgbaPicture& picture, ImportFit fit, Screen* out, std::string* problem);

// The whole of a file to import, at most 256 MB; false with the reason.
bool read_import_file(const std::string& name, std::vector<uint8_t>* bytes, std::string* problem);

// The parts of it the tests look at on their own.
namespace import_detail {

using Rgba = RgbaPicture;

// The PNG or GIF in the bytes as RGBA; false with the reason.
bool decode_picture(const uint8_t* bytes, size_t size, Rgba* out, std::string* problem);
// The picture scaled onto 320 by 200 opaque pixels (3 bytes each) by averaging the area of the
// picture each pixel covers, transparent parts over black.
std::vector<uint8_t> scale_to_screen(const Rgba& picture, ImportFit fit);

}  // namespace import_detail

}  // namespace kx
