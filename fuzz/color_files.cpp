// Files of any content read as a palette file (".COL") and as the colour clipboard
// ("KXTEMP.CCL"): nothing may be read outside the file's bytes, the colour map or the list, and
// a file the reader turns down must leave the map as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../bench/headless_start.h"
#include "base/program_state.h"
#include "color/color_clipboard.h"
#include "color/palette_file.h"
#include "platform/platform.h"
#include "quiet_messages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(4u << 20);
    kx::harness::use_temp_home();
    kx::scratch_files_fill(2);
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::harness::write_input("C:\\F.COL", data, size);
    kx::ColorMap map;
    map.rgb.fill(0x2a);
    const kx::ColorMap before = map;
    if (!kx::palette_file_read("C:\\F.COL", &map) && map.rgb != before.rgb) std::abort();

    kx::harness::write_input(kx::scratch_file(kx::ScratchFile::cluster), data, size);
    kx::ColorList colors;
    if (kx::clipboard_read(&colors) && (colors.empty() || colors.size() > 256)) std::abort();
    return 0;
}
