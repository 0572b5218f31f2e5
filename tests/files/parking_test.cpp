// Scratch parking: nesting, frame room, and what survives a restart of the program.
#include "files/parking.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "base/file_services.h"
#include "base/memory.h"
#include "base/settings.h"
#include "files/side_formats.h"
#include "files_fixture.h"
#include "support/kill_at_write.h"

namespace kx {
namespace {

using test::files_setup;
using test::host_file_exists;

const std::string& swap_file() {
    return scratch_file(ScratchFile::swap);
}
const std::string& cel_file() {
    return scratch_file(ScratchFile::cel);
}
const std::string& mask_file() {
    return scratch_file(ScratchFile::mask);
}
const std::string& picture_file() {
    return scratch_file(ScratchFile::picture);
}

void make_all_three() {
    swap_screen = screen_create_full();
    test::paint_pattern(swap_screen, 4);
    cel = cel_create(17, 5, 100, 50);
    for (int i = 0; i < 85; ++i) cel->pixels[i] = uint8_t(i);
    cel->cmap->rgb.fill(9);
    mask = static_cast<uint8_t*>(mem_alloc(kMaskBytes));
    std::memset(mask, 0xA5, kMaskBytes);
}

void expect_all_three_back() {
    ASSERT_NE(swap_screen, nullptr);
    Screen expected_swap = *swap_screen;
    std::vector<uint8_t> pixels(64000);
    ColorMap map;
    expected_swap.pixels = pixels.data();
    expected_swap.cmap = &map;
    test::paint_pattern(&expected_swap, 4);
    EXPECT_EQ(0, std::memcmp(swap_screen->pixels, pixels.data(), 64000));
    ASSERT_NE(cel, nullptr);
    EXPECT_EQ(cel->width, 17);
    EXPECT_EQ(cel->x, 100);
    EXPECT_EQ(cel->pixels[84], 84);
    EXPECT_EQ(cel->cmap->rgb[767], 9);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask[7999], 0xA5);
    // The files stay, holding the three as they are, for a run that ends without its quit.
    EXPECT_TRUE(host_file_exists(swap_file()));
    EXPECT_TRUE(host_file_exists(cel_file()));
    EXPECT_TRUE(host_file_exists(mask_file()));
}

// Takes memory until less than one frame buffer is free; the blocks are the caller's to free.
std::vector<void*> leave_less_than_a_frame_buffer() {
    std::vector<void*> blockers;
    while (mem_largest_free() * 16 >= 65060 + 16) {
        uint32_t bytes = std::min<uint32_t>(mem_largest_free() * 16 - 1000, 0xFFF00);
        void* block = mem_alloc(bytes);
        EXPECT_NE(block, nullptr);
        if (!block) break;
        blockers.push_back(block);
    }
    return blockers;
}

int writes_seen = 0;
void count_write() {
    ++writes_seen;
}

TEST(Parking, OnlyTheOutermostPairWritesAndReads) {
    files_setup();
    make_all_three();
    ASSERT_TRUE(park_all());
    EXPECT_EQ(swap_screen, nullptr);
    EXPECT_EQ(cel, nullptr);
    EXPECT_EQ(mask, nullptr);
    EXPECT_EQ(test::read_host_file(cel_file()).size(), 32u + 768 + 85);
    EXPECT_EQ(test::read_host_file(mask_file()).size(), 8000u);

    // A cel made while parked is not written by the inner park.
    ASSERT_TRUE(park_all());
    EXPECT_TRUE(unpark_all());
    EXPECT_EQ(cel, nullptr);
    EXPECT_TRUE(host_file_exists(cel_file()));
    EXPECT_TRUE(unpark_all());
    expect_all_three_back();
    // More unparks than parks change nothing, and the next park still writes.
    EXPECT_TRUE(unpark_all());
    ASSERT_TRUE(park_cel());
    EXPECT_TRUE(host_file_exists(cel_file()));
}

TEST(Parking, PictureStaysOnScreenAndComesBack) {
    files_setup();
    test::paint_pattern(render_screen, 6);
    std::vector<uint8_t> painted(render_screen->pixels, render_screen->pixels + 64000);
    ASSERT_TRUE(park_everything());
    EXPECT_EQ(0, std::memcmp(render_screen->pixels, painted.data(), 64000));
    EXPECT_TRUE(host_file_exists(picture_file()));
    std::memset(render_screen->pixels, 0, 64000);
    EXPECT_TRUE(unpark_everything());
    EXPECT_TRUE(picture_came_back());
    EXPECT_EQ(0, std::memcmp(render_screen->pixels, painted.data(), 64000));
    EXPECT_FALSE(host_file_exists(picture_file()));
    // Nothing parked: the flag says no picture came back.
    ASSERT_TRUE(park_picture());
    std::filesystem::remove(host_path(picture_file()));
    EXPECT_TRUE(unpark_picture());
    EXPECT_FALSE(picture_came_back());
}

TEST(Parking, FailedParkKeepsTheThingAndADamagedFileIsSetAsideOnce) {
    files_setup();
    make_all_three();
    // A directory in the way of the scratch file makes the write fail.
    std::filesystem::create_directory(host_path(cel_file()));
    EXPECT_FALSE(park_cel());
    EXPECT_NE(cel, nullptr);
    std::filesystem::remove(host_path(cel_file()));
    // The caller unparks after a failed park as after any other; the next park writes again.
    EXPECT_TRUE(unpark_cel());
    ASSERT_TRUE(park_cel());
    EXPECT_EQ(cel, nullptr);
    test::write_host_file(cel_file(), {1, 2, 3});  // damaged while parked
    clear_message_log();
    EXPECT_FALSE(unpark_cel());
    EXPECT_EQ(cel, nullptr);
    EXPECT_FALSE(host_file_exists(cel_file()));
    EXPECT_EQ(test::read_host_file(cel_file() + ".BAD"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(message_log(), std::vector<std::string>{cel_file() + " / File truncated!"});
}

TEST(Parking, FrameRoomParksOnlyWhenMemoryIsShort) {
    files_setup();
    make_all_three();
    make_frame_room();
    EXPECT_NE(cel, nullptr);  // enough memory: nothing parked
    end_frame_room();

    const std::vector<void*> blockers = leave_less_than_a_frame_buffer();
    make_frame_room();
    make_frame_room();
    EXPECT_EQ(cel, nullptr);
    EXPECT_EQ(swap_screen, nullptr);
    for (void* block : blockers) mem_free(block);
    end_frame_room();
    EXPECT_EQ(cel, nullptr);
    end_frame_room();
    expect_all_three_back();
}

TEST(Parking, InkSourceStaysInMemory) {
    files_setup();
    make_all_three();
    settings.set(field::ink, 12);  // Tile reads the cel
    ASSERT_TRUE(park_all_but_ink_source());
    EXPECT_NE(cel, nullptr);
    EXPECT_EQ(swap_screen, nullptr);
    ASSERT_TRUE(unpark_all_but_ink_source());
    settings.set(field::ink, 7);  // Scrape reads the swap screen
    ASSERT_TRUE(park_all_but_ink_source());
    EXPECT_NE(swap_screen, nullptr);
    EXPECT_EQ(cel, nullptr);
    ASSERT_TRUE(unpark_all_but_ink_source());
    expect_all_three_back();
}

// The quit path of one run parks everything; a second process starting up finds it all again.
TEST(Parking, SurvivesARestartOfTheProgram) {
    files_setup();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        make_all_three();
        test::paint_pattern(render_screen, 8);
        _exit(park_everything() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_EQ(cel, nullptr);
    parking_restart();
    EXPECT_TRUE(unpark_everything());
    expect_all_three_back();
    EXPECT_TRUE(picture_came_back());
    EXPECT_EQ(render_screen->pixels[12345], uint8_t(12345 * 7 + 8 * 13 + 12345 / 320));
    // The picture the last run left stays in its file until start-up has decided on it.
    EXPECT_TRUE(host_file_exists(picture_file()));
    // A later park and unpark of this run's picture takes its file away again.
    ASSERT_TRUE(park_picture());
    ASSERT_TRUE(unpark_picture());
    EXPECT_FALSE(host_file_exists(picture_file()));
}

// What a run brought back stays in its files while it stands: a park or an idle keep writes
// nothing then. A changed thing is written again when idle, a released one's file goes at once,
// and neither a parked thing nor a file still waiting for memory is touched by the keep.
TEST(Parking, FilesFollowTheThingsAsTheyChangeAndGo) {
    files_setup();
    make_all_three();
    ASSERT_TRUE(park_all());
    parking_restart();
    ASSERT_TRUE(unpark_all());
    set_file_write_hook(count_write);
    keep_for_next_run();
    ASSERT_TRUE(park_all());
    EXPECT_EQ(writes_seen, 0) << "nothing changed";
    ASSERT_TRUE(unpark_all());

    const std::vector<uint8_t> swap_before = test::read_host_file(swap_file());
    cel->pixels[3] ^= 0xFF;
    cel->x = 7;
    mask[100] = 0;
    keep_for_next_run();
    EXPECT_GT(writes_seen, 0);
    EXPECT_EQ(test::read_host_file(swap_file()), swap_before);
    Cel* kept_cel = cel_load(cel_file());
    ASSERT_NE(kept_cel, nullptr);
    EXPECT_EQ(kept_cel->x, 7);
    EXPECT_EQ(kept_cel->pixels[3], uint8_t(3 ^ 0xFF));
    cel_free(kept_cel);
    EXPECT_EQ(test::read_host_file(mask_file())[100], 0);

    cel_free(cel);
    cel = nullptr;
    drop_released_cel();
    EXPECT_FALSE(host_file_exists(cel_file())) << "a released cel must not come back";
    mask_free();
    keep_for_next_run();
    EXPECT_FALSE(host_file_exists(mask_file())) << "released without its command, gone when idle";

    ASSERT_TRUE(park_swap());
    keep_for_next_run();
    EXPECT_TRUE(host_file_exists(swap_file())) << "parked";
    parking_restart();
    EXPECT_TRUE(unpark_swap());
    ASSERT_NE(swap_screen, nullptr);

    // A swap file whose unparking found no memory waits for a later one.
    screen_free(swap_screen);
    swap_screen = nullptr;
    ASSERT_TRUE(park_swap());
    const std::vector<void*> blockers = leave_less_than_a_frame_buffer();
    EXPECT_TRUE(unpark_swap());
    for (void* block : blockers) mem_free(block);
    EXPECT_EQ(swap_screen, nullptr);
    keep_for_next_run();
    EXPECT_EQ(test::read_host_file(swap_file()), swap_before);
    set_file_write_hook(nullptr);
}

// A damaged scratch file found at start-up is reported once and set aside, so the next start is
// clean: a short file, a foreign one, and a cel whose header claims more pixels than it holds.
TEST(Parking, DamagedFilesAtStartUpAreReportedOnceAndSetAside) {
    files_setup();
    std::vector<uint8_t> foreign(64800, 0x55);
    std::vector<uint8_t> huge_cel(32 + 768 + 100, 0);
    huge_cel[0] = 0x19;
    huge_cel[1] = 0x91;
    huge_cel[2] = huge_cel[3] = huge_cel[4] = huge_cel[5] = 0xFF;  // 65535 by 65535
    std::vector<uint8_t> short_picture(huge_cel.begin(), huge_cel.begin() + 900);
    std::vector<uint8_t> bright_picture(64800, 0);
    bright_picture[0] = 0x19;
    bright_picture[1] = 0x91;
    bright_picture[32 + 3 * 200 + 1] = 64;  // the green of colour 200
    struct Case {
        const char* what;
        const std::string& (*file)();
        std::vector<uint8_t> bytes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"short swap screen", swap_file, {0x19, 0x91, 1}, swap_file() + " / File truncated!"},
        {"foreign swap screen", swap_file, foreign, "Not a PIC file"},
        {"short picture", picture_file, short_picture, picture_file() + " / File truncated!"},
        {"picture with a colour above 63", picture_file, bright_picture,
         "File mangled: / " + picture_file()},
        {"short cel", cel_file, {1, 2, 3}, cel_file() + " / File truncated!"},
        {"foreign cel", cel_file, foreign, "Not a CEL file"},
        {"cel larger than its file", cel_file, huge_cel, cel_file() + " / File truncated!"},
        {"short mask", mask_file, std::vector<uint8_t>(7999, 1),
         mask_file() + " / File truncated!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::write_host_file(c.file(), c.bytes);
        clear_message_log();
        parking_restart();
        EXPECT_FALSE(unpark_everything());
        EXPECT_EQ(message_log(), std::vector<std::string>{c.message});
        EXPECT_FALSE(host_file_exists(c.file()));
        EXPECT_EQ(test::read_host_file(c.file() + ".BAD"), c.bytes);

        clear_message_log();
        parking_restart();
        EXPECT_TRUE(unpark_everything());
        EXPECT_TRUE(message_log().empty());
    }
}

// Parks the picture of pattern 2 in a child killed before its `kill_at`-th write (never with
// -1); returns the writes it made when it was not killed.
int park_in_child(int kill_at) {
    return test::run_killed_at(
        kill_at, [](void (*count)()) { set_file_write_hook(count); },
        [] {
            test::paint_pattern(render_screen, 2);
            return park_picture();
        });
}

// A run killed at any moment of parking the picture leaves the picture file parked before
// whole, or the new one whole, never a mixture or a cut file.
TEST(Parking, KilledWhileParkingThePictureLeavesTheOldFileOrTheNew) {
    files_setup();
    test::paint_pattern(render_screen, 1);
    ASSERT_TRUE(park_picture());
    const std::vector<uint8_t> old_file = test::read_host_file(picture_file());
    ASSERT_TRUE(unpark_picture());
    ASSERT_TRUE(park_picture());  // the file of pattern 1 is there again
    ASSERT_TRUE(unpark_picture());
    test::paint_pattern(render_screen, 2);
    ASSERT_TRUE(park_picture());
    const std::vector<uint8_t> new_file = test::read_host_file(picture_file());
    ASSERT_NE(old_file, new_file);

    auto restart = [&] {
        test::write_host_file(picture_file(), old_file);
        parking_restart();
        ASSERT_TRUE(unpark_picture());  // counters to 0, the file read and deleted
        test::write_host_file(picture_file(), old_file);
    };
    restart();
    const int total = park_in_child(-1);
    ASSERT_GE(total, 4);  // the header, the map, the pixels, the flush and the rename
    ASSERT_LT(total, 255);
    for (int k = 0; k < total; ++k) {
        SCOPED_TRACE(k);
        restart();
        park_in_child(k);
        const std::vector<uint8_t> left = test::read_host_file(picture_file());
        EXPECT_TRUE(left == old_file || left == new_file);
    }
    restart();
    park_in_child(-1);
    EXPECT_EQ(test::read_host_file(picture_file()), new_file);
}

}  // namespace
}  // namespace kx
