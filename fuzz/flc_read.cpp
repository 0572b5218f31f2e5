// FLC files of any content, read as the program reads flics from other writers: through the
// flic source that loads them as the flic (every frame decoded and encoded again, the new
// record decoded once more), and frame by frame onto a canvas of the file's size as the import
// takes them. Nothing may be read or written outside the file's records, the canvas and the
// pictures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../bench/headless_start.h"
#include "files/import/flc_frames.h"
#include "flic/codec.h"
#include "flic/flic_source.h"
#include "quiet_messages.h"

namespace {

constexpr int kMostFrames = 40;
// Canvases past this many pixels are passed over: decoding does not depend on the size, and
// the large ones would only slow the run down.
constexpr uint32_t kMostCanvasPixels = 1u << 20;

void read_as_flic() {
    kx::FlicSource source;
    if (!kx::flic_source_open(&source, "C:\\F.FLC")) return;
    std::vector<uint8_t> buffer(kx::kFrameBufferBytes), pixels(kx::kPictureBytes);
    kx::ColorMap map;
    kx::Screen screen;
    screen.width = kx::kPictureWidth;
    screen.height = kx::kPictureHeight;
    screen.row_bytes = kx::kPictureWidth;
    screen.pixels = pixels.data();
    screen.cmap = &map;
    uint32_t size = 0;
    for (int i = 0; i < kMostFrames &&
                    kx::flic_source_next(&source, buffer.data(), &size) == kx::SourceRead::frame;
         ++i) {
        kx::flic_play_frame(&screen, buffer.data(), size, false);
    }
}

void read_for_import(const uint8_t* data, size_t size) {
    if (size >= kx::kFlicHeaderBytes) {
        const kx::FlcHeader header = kx::read_flc_header(data);
        if (uint32_t(header.width) * header.height > kMostCanvasPixels) return;
    }
    kx::FlcFrames frames;
    std::string problem;
    if (!kx::flc_frames_open(&frames, "C:\\F.FLC", &problem)) return;
    for (int i = 0; i < kMostFrames && kx::flc_frames_next(&frames, &problem); ++i) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(8u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::harness::write_input("C:\\F.FLC", data, size);
    read_as_flic();
    read_for_import(data, size);
    return 0;
}
