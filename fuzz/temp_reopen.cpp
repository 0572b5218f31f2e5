// Temporary flic files of any content, reopened and read frame by frame and saved as an FLI:
// nothing may be read or written outside the file's records, the index and the screens.
#include <cstddef>
#include <cstdint>

#include "../bench/headless_start.h"
#include "flic/temp/temp_flic.h"
#include "base/program_state.h"
#include "platform/platform.h"
#include "quiet_messages.h"
#include "raster/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx::harness::start_headless(16u << 20);
    kx::harness::use_temp_home();
    kx::screens_init();
    kx::scratch_files_fill(2);
    kx::harness::install_quiet_messages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    kx::harness::write_input(kx::scratch_file(kx::ScratchFile::temp_flic), data, size);
    if (kx::temp_reopen()) {
        const int frames = kx::temp_frames() < 50 ? kx::temp_frames() : 50;
        kx::temp_goto(&kx::undo_screen, frames - 1);
        kx::temp_read_frame(&kx::undo_screen, kx::temp_frames(), false);
        kx::temp_close();
    }
    return 0;
}
