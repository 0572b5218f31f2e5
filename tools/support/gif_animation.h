// Animated GIF89a files written frame by frame, for showing a flic where FLI is not read: the
// first frame whole on the global colour table, every later one as the box of pixels that
// changed, the unchanged pixels inside it transparent, so that each frame shows exactly the
// picture of its flic frame. A frame whose colours differ from the first frame's carries its own
// table; one whose colours changed is written whole. The file loops for ever. Enlarged by a
// scale, every pixel is a square of scale by scale pixels.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "flic/fli_format.h"
#include "flic/flic_source.h"
#include "raster/screen.h"

namespace kx {

struct GifAnimation {
    std::string name;
    int handle = 0;
    uint16_t speed = 0;  // jiffies, 70 a second
    int scale = 1;       // 1 to kMostScale
    int frames = 0;
    ColorMap global;
    ColorMap previous_map;
    std::vector<uint8_t> previous;  // the last frame's 320 by 200 pixels
};

// Starts the file (written beside `name`, which it replaces when finished) with its first frame.
// False after reporting why.
bool gif_animation_begin(GifAnimation* gif, const std::string& name, const uint8_t* pixels,
                         const ColorMap& map, uint16_t speed, int scale = 1);
bool gif_animation_frame(GifAnimation* gif, const uint8_t* pixels, const ColorMap& map);
// Ends the file and puts it in place of `name`; false after reporting why, the old file kept.
bool gif_animation_finish(GifAnimation* gif);
// Gives the file up, leaving whatever had the name before.
void gif_animation_abandon(GifAnimation* gif);

// Writes every frame of the flic open as `source` (none read yet, at least one there) as the
// animated GIF `gif_name`, each pixel `scale` by `scale` pixels; false after reporting why.
bool gif_animation_of_flic(FlicSource* source, const std::string& gif_name, int scale = 1);

// The delay after frame `index` in hundredths of a second, rounded so that the delays add up to
// the flic's own time however many frames there are.
uint16_t gif_frame_delay(uint16_t speed, int index);

}  // namespace kx
