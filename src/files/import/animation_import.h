// Pictures and animations made elsewhere brought in frame by frame, each frame scaled onto 320 by
// 200 and reduced to 256 colours as a picture import is: a PNG or a still GIF is one frame, an
// animated GIF gives every frame as a viewer shows it (disposal and transparency applied) and an
// FLC of any size every frame. Only a frame or two of the file is held at a time, whatever the
// number of frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "files/picture_import.h"
#include "raster/screen.h"

namespace kx {

struct ImportedFramesState;

struct ImportedFrames {
    // Jiffies between frames of the animation: an FLC's speed, or a GIF's delays by their
    // median; 0 for a still picture.
    uint16_t speed = 0;
    std::unique_ptr<ImportedFramesState> state;

    ImportedFrames();
    ~ImportedFrames();
};

// Opens a picture or animation to import; false with a one-line reason.
bool imported_frames_open(ImportedFrames* frames, const std::string& name, ImportFit fit,
                          std::string* problem);

// Reduces the next frame onto `out` (a full 320 by 200 screen) and gives how many frames of the
// flic it stands for: a GIF frame shown for twice the median delay stands for two. False after
// the last frame with *problem empty, or with the reason.
bool imported_frames_next(ImportedFrames* frames, Screen* out, int* repeats, std::string* problem);

// True when the file is an animation the import makes a flic of: an FLC, or a GIF of more than
// one frame.
bool is_importable_animation(const std::string& name);

// What went wrong with an import: the file at `file` of the list, and why.
struct ImportProblem {
    size_t file = 0;
    std::string why;  // empty when the FLI writer has reported it already
};

// Imports the files one after another as the frames of one FLI file with its ring frame, written
// beside `out` and put in its place only when whole. `speed` is the jiffies between frames; when
// negative, the speed of the first animation among the files, or 5 when there is none. Returns
// the number of frames written; 0 after a failure, said in *problem.
int import_to_fli(const std::vector<std::string>& names, ImportFit fit, int speed,
                  const std::string& out, ImportProblem* problem);

}  // namespace kx
