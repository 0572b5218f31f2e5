// Files of any content read as palettes of other programs (".GPL", ".PAL", ".HEX"): nothing may
// be read outside the bytes, a refused file leaves the map as it was, and an accepted one holds
// only components of 0..63 and reads back the same once written in its format.
#include "color/palette_formats.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../bench/headless_start.h"
#include "quiet_messages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(4u << 20);
    kx::harness::use_temp_home();
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using kx::PaletteFormat;
    kx::harness::forget_messages();
    for (PaletteFormat format : {PaletteFormat::gimp, PaletteFormat::jasc, PaletteFormat::hex}) {
        kx::ColorMap map;
        map.rgb.fill(0x2a);
        const kx::ColorMap before = map;
        int bad_line = 0;
        if (!kx::palette_text_parse(format, data, size, &map, &bad_line)) {
            if (map.rgb != before.rgb) std::abort();
            continue;
        }
        for (uint8_t v : map.rgb)
            if (v > 63) std::abort();
        const std::string text = kx::palette_text_format(format, map, "F");
        kx::ColorMap back;
        if (!kx::palette_text_parse(format, reinterpret_cast<const uint8_t*>(text.data()),
                                    text.size(), &back, &bad_line) ||
            back.rgb != map.rgb) {
            std::abort();
        }
    }
    // The whole path from the file, its size bound included.
    kx::harness::write_input("C:\\F.GPL", data, size);
    kx::ColorMap map;
    kx::palette_read_any("C:\\F.GPL", &map);
    return 0;
}
