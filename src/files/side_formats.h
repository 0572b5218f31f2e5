// The program's own picture formats: the picture file (".PIC"), the cel file (".CEL", the same
// layout holding a cel of any size with its position) and the mask file (".MSK", the raw bits of
// the mask). They also serve for the scratch files in which things are parked.
#pragma once

#include <cstdint>
#include <string>

#include "raster/screen.h"

namespace kx {

// The 32-byte header of a picture or cel file, little-endian:
//   0 magic (16)  2 width (16)  4 height (16)  6 x (16)  8 y (16)  10 depth (8)  11 reserved
//   12 pixel bytes (32)  16..31 reserved
// followed by the 768-byte colour map and then the pixel bytes, row after row.
inline constexpr uint16_t kPicMagic = 0x9119;
inline constexpr uint32_t kPicHeaderBytes = 32;
inline constexpr uint32_t kPicMapBytes = 768;
inline constexpr uint32_t kPicPictureBytes = 64000;
inline constexpr uint32_t kPicFileBytes = kPicHeaderBytes + kPicMapBytes + kPicPictureBytes;
static_assert(kPicFileBytes == 64800);

struct PicHeader {
    uint16_t magic = kPicMagic;
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t x = 0;
    int16_t y = 0;
    uint8_t depth = 8;
    uint32_t pixel_bytes = 0;  // height times row bytes
};

PicHeader read_pic_header(const uint8_t* bytes);                 // 32 bytes
void write_pic_header(const PicHeader& header, uint8_t* bytes);  // 32 bytes, reserved zeroed

// Writes the header, the colour map and the pixels of `screen`. With `report` the failures are
// reported ("can't create", "File truncated!"). The file is written beside its target and
// renamed over it once whole and on disk, so a failure leaves the old file as it was.
bool pic_save(const std::string& name, const Screen& screen, bool report);
// The same without messages for a picture that only saves time (the decoding snapshot): whole
// under its name or not there, but not flushed to the disk.
bool pic_save_unflushed(const std::string& name, const Screen& screen);
// Loads a picture file into a full 320 by 200 Screen: its colour map and 64000 pixel bytes.
// Size and position in the header are not used. When `damaged` is given it tells whether a
// failure came from the file's contents (foreign or short) rather than from opening it.
bool pic_load(const std::string& name, Screen* screen, bool* damaged = nullptr);
// Names ending in ".PIC" go to pic_load, every other name to the GIF loader.
bool picture_load(const std::string& name, Screen* screen, bool* damaged = nullptr);

// A cel is a Screen whose record, colour map and pixels (width by height, row bytes = width) are
// three allocations; x and y give its placement and may lie partly off screen.
using Cel = Screen;
// A cel of the given size and place with uninitialised pixels and map; null after the
// out-of-memory report.
Cel* cel_create(uint16_t width, uint16_t height, int16_t x, int16_t y);
// Loads a cel file into a new cel; null after reporting why. `damaged` as for pic_load: a cel
// that found no memory is not damaged.
Cel* cel_load(const std::string& name, bool* damaged = nullptr);
// Frees a cel and its two buffers; null is accepted.
void cel_free(Cel* c);

// The mask: one bit per screen pixel, 40 bytes per row, 200 rows, the leftmost pixel of each
// byte in bit 7. Null when there is none.
inline constexpr uint32_t kMaskBytes = 8000;
extern uint8_t* mask;
void mask_free();
// Writes the 8000 bytes of the mask; false when there is no mask, or after reporting a failed
// write.
bool mask_save(const std::string& name);
// Writes the mask as the new contents of `name` through a side file, without a message; false
// when there is no mask or the file was left as it was.
bool mask_save_replacing(const std::string& name);
// Frees the mask, allocates a new one and reads the file into it; on failure no mask remains.
bool mask_load(const std::string& name);

}  // namespace kx
