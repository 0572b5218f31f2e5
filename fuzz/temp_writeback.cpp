// Temporary flic files of any content, reopened, then a frame painted on and written back, its
// neighbour read, the ring frame remade and the index written: a damaged index must not lead a
// write outside the file's free space, nor a read outside the records, the index and the screens.
// When every frame of the reopened file read without a message, the written-back file must
// reopen and show the same frames, the painted one changed, and a ring frame leading back to
// the first: otherwise the write-back overwrote a record the index still names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "../bench/headless_start.h"
#include "base/messages.h"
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

// Beyond this many frames the check of every picture costs more runs than it finds.
constexpr int kCheckedFrames = 64;

size_t picture_hash(const kx::Screen& screen) {
    const std::string_view pixels(reinterpret_cast<const char*>(screen.pixels),
                                  size_t(screen.row_bytes) * screen.height);
    const std::string_view colours(reinterpret_cast<const char*>(screen.cmap->rgb.data()),
                                   screen.cmap->rgb.size());
    return std::hash<std::string_view>{}(pixels) * 31 + std::hash<std::string_view>{}(colours);
}

void fill_screen(kx::Screen* screen, uint8_t value) {
    std::memset(screen->pixels, value, size_t(screen->row_bytes) * screen->height);
    screen->cmap->rgb.fill(value & 0x3f);
}

// A damaged first record may set only part of the picture, which then depends on what the
// screen held before; the frames of such a file have no one right picture to compare.
bool first_frame_stands_alone() {
    fill_screen(&kx::undo_screen, 0);
    if (!kx::temp_read_frame(&kx::undo_screen, 0, false)) return false;
    const size_t on_black = picture_hash(kx::undo_screen);
    fill_screen(&kx::undo_screen, 0x2a);
    if (!kx::temp_read_frame(&kx::undo_screen, 0, false)) return false;
    return picture_hash(kx::undo_screen) == on_black;
}

// The picture of each frame read in order, then of the ring frame applied to the last one; none
// when a read fails or gives a message, or when the first frame is not a whole picture.
std::optional<std::vector<size_t>> every_picture() {
    const int frames = kx::temp_frames();
    if (frames < 1 || frames > kCheckedFrames || !first_frame_stands_alone()) return std::nullopt;
    std::vector<size_t> hashes;
    for (int frame = 0; frame <= frames; ++frame) {
        if (!kx::temp_read_frame(&kx::undo_screen, frame, false)) return std::nullopt;
        hashes.push_back(picture_hash(kx::undo_screen));
    }
    if (!kx::message_log().empty()) return std::nullopt;
    return hashes;
}

// A box drawn across a few lines and one colour changed, so the new record holds both a pixel
// and a colour chunk.
void paint_on_render_screen(int frame) {
    kx::Screen* screen = kx::render_screen;
    std::memset(screen->pixels + 320 * (10 + frame % 150), uint8_t(frame + 1), 320 * 3);
    screen->cmap->rgb[3 * size_t(frame % 256)] ^= 0x21;
    kx::note_picture_changed();
}

void check_written_back(std::vector<size_t> expected, int painted, size_t painted_hash) {
    expected[size_t(painted)] = painted_hash;
    expected.back() = expected.front();
    if (!kx::temp_reopen()) std::abort();
    const std::optional<std::vector<size_t>> after = every_picture();
    if (!after || *after != expected) std::abort();
    kx::temp_close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kx::harness::forget_messages();
    // A seek cache left by an earlier input must not stand in for this file's frames.
    std::error_code ignored;
    std::filesystem::remove(kx::host_path(kx::scratch_file(kx::ScratchFile::snapshot)), ignored);
    kx::harness::write_input(kx::scratch_file(kx::ScratchFile::temp_flic), data, size);
    if (!kx::temp_reopen()) return 0;
    const std::optional<std::vector<size_t>> before = every_picture();
    const int frames = kx::temp_frames();
    // The file's last byte picks the frame, so the corpus reaches the middle frames too.
    const int frame = frames > 0 && size > 0 ? data[size - 1] % frames : 0;
    kx::temp_set_current_frame(frame);
    const bool shown = kx::temp_goto(kx::render_screen, frame);
    paint_on_render_screen(frame);
    const size_t painted_hash = picture_hash(*kx::render_screen);
    const bool flushed = kx::temp_flush();
    if (frames > 1) kx::temp_goto(&kx::undo_screen, (frame + 1) % frames);
    const bool finished = kx::temp_make_ring() && kx::temp_write_header();
    const bool quiet = kx::message_log().empty();
    kx::temp_close();
    if (before && shown && flushed && finished && quiet)
        check_written_back(*before, frame, painted_hash);
    return 0;
}
