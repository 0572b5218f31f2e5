// Picture, cel and mask files of any content, loaded as a picture, as a cel and as a mask:
// nothing may be read or written outside the file's bytes, the screen and the cel.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "../bench/headless_start.h"
#include "files/side_formats.h"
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
    kx::harness::write_input("C:\\F.PIC", data, size);
    std::vector<uint8_t> pixels(64000);
    kx::ColorMap map;
    kx::Screen screen;
    screen.width = 320;
    screen.height = 200;
    screen.row_bytes = 320;
    screen.pixels = pixels.data();
    screen.cmap = &map;
    kx::pic_load("C:\\F.PIC", &screen);
    kx::cel_free(kx::cel_load("C:\\F.PIC"));
    kx::mask_load("C:\\F.PIC");
    kx::mask_free();
    return 0;
}
