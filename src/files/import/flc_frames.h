// FLC files of any size as pictures to import: each frame decoded onto a canvas of the file's
// size and given as an RGBA picture, one frame at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/rgba_picture.h"
#include "flic/flc_format.h"
#include "flic/fli_file.h"

namespace kx {

struct FlcFrames {
    RgbaPicture picture;  // the last frame read
    uint16_t frames = 0;  // in the file, not counting the ring frame
    uint16_t speed = 0;   // jiffies between frames
    int handle = 0;
    FliBlockReader reader;
    std::vector<uint8_t> pixels;
    FlcCanvas canvas;
    uint16_t read = 0;  // frames read so far

    FlcFrames() = default;
    FlcFrames(const FlcFrames&) = delete;
    ~FlcFrames();
};

// True when the file opens and starts with an FLC's header.
bool is_flc_file(const std::string& name);

// Opens the FLC; false with a one-line reason ("can't be opened", "is too large to import (WxH)",
// "is an FLC file of 16-bit pixels"...).
bool flc_frames_open(FlcFrames* flc, const std::string& name, std::string* problem);

// Decodes the next of the file's frames into flc->picture. False after the last frame with
// *problem empty, or with the reason when the frame cannot be read.
bool flc_frames_next(FlcFrames* flc, std::string* problem);

}  // namespace kx
