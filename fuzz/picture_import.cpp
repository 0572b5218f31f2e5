// Pictures from elsewhere of any content, decoded from memory as the import decodes them: a PNG,
// or a GIF frame after frame on its logical screen with its delays read first, and the first
// frame scaled onto the screen. Nothing may be read or written outside the file's bytes, the
// decoded picture and the libraries' own buffers, and no input may make a decoder loop.
#include "files/picture_import.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/gif_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string problem;
    kx::import_detail::Rgba picture;
    if (kx::import_detail::decode_picture(data, size, &picture, &problem)) {
        kx::import_detail::scale_to_screen(picture, kx::ImportFit::fit);
    }
    std::vector<uint16_t> delays;
    kx::gif_frame_delays(data, size, &delays, &problem);
    kx::GifFrames frames;
    if (kx::gif_frames_open(&frames, data, size, &problem)) {
        for (int i = 0; i < 64 && kx::gif_frames_next(&frames, &problem); ++i) {
        }
    }
    return 0;
}
