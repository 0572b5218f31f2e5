// GIF files of any content loaded as a picture: nothing may be read or written outside the
// file's bytes, the picture and the decoder's tables, and no input may make the decoder loop.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../bench/headless_start.h"
#include "files/gif.h"
#include "platform/platform.h"
#include "quiet_messages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(8u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::harness::write_input("C:\\F.GIF", data, size);
    std::vector<uint8_t> pixels(64000);
    kx::ColorMap map;
    kx::Screen screen;
    screen.width = 320;
    screen.height = 200;
    screen.row_bytes = 320;
    screen.pixels = pixels.data();
    screen.cmap = &map;
    kx::gif_load("C:\\F.GIF", &screen);
    return 0;
}
