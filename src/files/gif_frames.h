// GIF files made elsewhere (87a or 89a, still or animated), read from memory one frame at a time:
// each frame is drawn onto the logical screen as a viewer shows it, with the previous frame's
// disposal and the frame's transparent colour applied. Only the screen, one line and the area
// a "restore to previous" frame covers are held, whatever the number of frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/rgba_picture.h"

namespace kx {

struct GifFramesState;

struct GifFrames {
    RgbaPicture screen;  // the logical screen after the last frame read; transparent at first
    uint16_t delay = 0;  // the last frame's delay, in hundredths of a second
    std::unique_ptr<GifFramesState> state;

    GifFrames();
    ~GifFrames();
};

// Starts reading the GIF in the bytes, which must stay in place while it is read. False with a
// one-line reason in *problem ("is a damaged GIF file (...)", "is too large to import (WxH)").
bool gif_frames_open(GifFrames* gif, const uint8_t* bytes, size_t size, std::string* problem);

// Draws the next frame onto gif->screen. False at the end of the file with *problem empty, or
// with the reason when the frame cannot be read.
bool gif_frames_next(GifFrames* gif, std::string* problem);

// The delays of every frame of the GIF in the bytes, read without decoding any picture; false
// with the reason when the file cannot be read that far.
bool gif_frame_delays(const uint8_t* bytes, size_t size, std::vector<uint16_t>* delays,
                      std::string* problem);

}  // namespace kx
