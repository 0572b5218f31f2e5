// Temporary flic files of any content, reopened, then a frame painted on and written back, its
// neighbour read, the ring frame remade and the index written: a damaged index must not lead a
// write outside the file's free space, nor a read outside the records, the index and the screens.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "../bench/headless_start.h"
#include "base/program_state.h"
#include "flic/temp/temp_flic.h"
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

namespace {

// A box drawn across a few lines and one colour changed, so the new record holds both a pixel
// and a colour chunk.
void paint_on_render_screen(int frame) {
    kx::Screen* screen = kx::render_screen;
    std::memset(screen->pixels + 320 * (10 + frame % 150), uint8_t(frame + 1), 320 * 3);
    screen->cmap->rgb[3 * size_t(frame % 256)] ^= 0x21;
    kx::note_picture_changed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    {
        std::ofstream out(kx::host_path(kx::scratch_file(kx::ScratchFile::temp_flic)),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    if (!kx::temp_reopen()) return 0;
    const int frames = kx::temp_frames();
    // The file's last byte picks the frame, so the corpus reaches the middle frames too.
    const int frame = frames > 0 && size > 0 ? data[size - 1] % frames : 0;
    kx::temp_set_current_frame(frame);
    kx::temp_goto(kx::render_screen, frame);
    paint_on_render_screen(frame);
    kx::temp_flush();
    if (frames > 1) kx::temp_goto(&kx::undo_screen, (frame + 1) % frames);
    kx::temp_make_ring();
    kx::temp_write_header();
    kx::temp_close();
    return 0;
}
