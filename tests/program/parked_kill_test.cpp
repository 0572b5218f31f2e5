// A session that started with a parked swap screen, cel and mask, killed before each of its writes
// (the autosave, the frame written back, the quit): at whatever moment it ends, the three files
// still hold what the last session kept, so the next start brings them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "../files/files_fixture.h"
#include "base/file_services.h"
#include "base/program_state.h"
#include "files/side_formats.h"
#include "flic/temp/temp_flic.h"
#include "input/input.h"
#include "platform/headless/headless.h"
#include "program/autosave.h"
#include "program/program.h"
#include "support/kill_at_write.h"

namespace kx {
namespace {

namespace fs = std::filesystem;

constexpr int kEnter = 0x1C0D;

void queue_stroke(int y) {
    headless::queue_move(60, y);
    headless::queue_buttons(kMouseLeft);
    for (int x = 70; x <= 200; x += 10) headless::queue_move(x, y);
    headless::queue_buttons(0);
    headless::queue_move(160, 100);
}

// The first start in a fresh folder: the notice put away, then the end of the queue closes.
bool first_session() {
    headless::queue_key(kEnter);
    return program_main() == kExitQuit;
}

// A stroke kept by the autosave, the next frame (the stroke written back), another stroke kept
// by the autosave, and the close at the end of the queue.
bool working_session() {
    queue_stroke(80);
    headless::queue_wait(int(kAutosaveIdleJiffies) + 30);
    headless::queue_key(kKeyRight);
    queue_stroke(120);
    headless::queue_wait(int(kAutosaveIdleJiffies) + 30);
    return program_main() == kExitQuit;
}

// The three files a quit parks, written as the parking writes them.
struct ParkedFiles {
    std::vector<uint8_t> swap, cel, mask;
};

ParkedFiles park_three() {
    std::vector<uint8_t> pixels(64000);
    ColorMap map;
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 3 + i / 320);
    map.rgb.fill(21);
    Screen swap;
    swap.width = 320;
    swap.height = 200;
    swap.row_bytes = 320;
    swap.pixels = pixels.data();
    swap.cmap = &map;
    EXPECT_TRUE(pic_save(scratch_file(ScratchFile::swap), swap, false));
    Screen cel_part = swap;
    cel_part.width = cel_part.row_bytes = 40;
    cel_part.height = 30;
    cel_part.x = 250;
    cel_part.y = 180;
    EXPECT_TRUE(pic_save(scratch_file(ScratchFile::cel), cel_part, false));
    test::write_host_file(scratch_file(ScratchFile::mask), std::vector<uint8_t>(kMaskBytes, 0x3C));
    return {test::read_host_file(scratch_file(ScratchFile::swap)),
            test::read_host_file(scratch_file(ScratchFile::cel)),
            test::read_host_file(scratch_file(ScratchFile::mask))};
}

void expect_three_kept(const ParkedFiles& parked) {
    EXPECT_EQ(test::read_host_file(scratch_file(ScratchFile::swap)), parked.swap);
    EXPECT_EQ(test::read_host_file(scratch_file(ScratchFile::cel)), parked.cel);
    EXPECT_EQ(test::read_host_file(scratch_file(ScratchFile::mask)), parked.mask);
}

void copy_folder(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

TEST(ParkedKill, TheSwapScreenCelAndMaskSurviveAKillAtAnyWriteOfTheNextSession) {
    const std::string home = program_home();
    ASSERT_EQ(test::run_killed_at(
                  -1, [](void (*)()) {}, first_session),
              0);
    scratch_files_fill(2);
    const ParkedFiles parked = park_three();
    const std::string start = test::make_temp_dir() + "/start";
    copy_folder(home, start);

    const int writes = test::run_killed_at(-1, test::count_every_write, working_session);
    ASSERT_GT(writes, 4);
    ASSERT_NE(writes, 255);
    expect_three_kept(parked);

    for (int kill_at = 0; kill_at < writes; ++kill_at) {
        SCOPED_TRACE(testing::Message() << "killed before write " << kill_at);
        copy_folder(start, home);
        test::run_killed_at(kill_at, test::count_every_write, working_session);
        expect_three_kept(parked);
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace kx
