// Frame records of any content applied to a full picture and to a 40-line strip, with and
// without the display updates: nothing may be read or written outside the record, the pixels
// and the colour map. The strict check, alone and while decoding, must agree with itself, and
// decoding with it must give the picture the tolerant decode gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "flic/codec.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "quiet_messages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::install_backend(kx::headless::backend());
    // The default-colours chunk shows the palette of the screen painting goes to.
    static kx::ColorMap shown_map;
    kx::display_screen.cmap = &shown_map;
    static kx::ColorMap defaults;
    for (size_t i = 0; i < defaults.rgb.size(); ++i) defaults.rgb[i] = uint8_t(i % 64);
    kx::flic_set_default_cmap(&defaults);
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    // The record gets a buffer of exactly its own length, so any stray read is seen.
    const std::vector<uint8_t> record(data, data + size);
    for (uint16_t height : {uint16_t(200), uint16_t(40)}) {
        std::vector<uint8_t> pixels(320u * height);
        kx::ColorMap map;
        kx::Screen screen;
        screen.width = 320;
        screen.height = height;
        screen.row_bytes = 320;
        screen.pixels = pixels.data();
        screen.cmap = &map;
        kx::flic_play_frame(&screen, record.data(), uint32_t(record.size()), height == 40);
        if (height != 200) continue;
        std::vector<uint8_t> checked_pixels(pixels.size());
        kx::ColorMap checked_map;
        kx::Screen checked = screen;
        checked.pixels = checked_pixels.data();
        checked.cmap = &checked_map;
        const bool sound = kx::flic_frame_sound(record.data(), uint32_t(record.size()));
        if (kx::flic_play_frame_checked(&checked, record.data(), uint32_t(record.size())) != sound ||
            checked_pixels != pixels || checked_map.rgb != map.rgb)
            std::abort();
    }
    return 0;
}
