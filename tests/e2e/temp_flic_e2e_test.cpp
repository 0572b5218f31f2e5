// The temporary flic across sessions, run by kinetra-script: a long flic left at a frame comes
// back at that frame, a session without edits leaves "KXTEMP.FLX" exactly as it was, and a
// damaged flic found at start is set aside with a message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "../flic/temp_fixture.h"
#include "script_run.h"

namespace kx {
namespace {

using test::count_of;
using test::kDrawn;
using test::Outcome;
using test::run_script;

constexpr int kFrames = 300;
constexpr int kLeftAt = 137;

std::string flic_path(const std::string& home) { return home + "/KXT/KXTEMP.FLX"; }

// The modification time of a host file, to the nanosecond.
timespec modified(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mtim;
}

bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A program folder whose temporary flic holds kFrames distinct pictures at frame kLeftAt, put
// there between two sessions with the settings the first session left.
std::string home_with_long_flic(const std::vector<test::Picture>& pictures) {
    const std::string home = test::make_temp_dir();
    const Outcome first = run_script(home, std::string(test::kDismissNotice) + "wait 2\n");
    EXPECT_EQ(first.code, 0) << first.err;
    test::ensure_arena(32u << 20);
    EXPECT_TRUE(screens_init());
    set_program_home(home);
    scratch_files_fill(2);
    EXPECT_TRUE(temp_reopen());
    test::write_fli("C:\\LONG.FLI", pictures);
    EXPECT_TRUE(temp_load_fli("C:\\LONG.FLI"));
    temp_set_current_frame(kLeftAt);
    EXPECT_TRUE(temp_write_header());
    temp_close();
    return home;
}

// Rows 20 to 89 of a shot against the same rows of a picture: above the resting pointer and
// below the menu bar, the picture shows through.
bool shows_rows_of(const std::vector<uint8_t>& shot, const test::Picture& picture) {
    for (size_t at = 20 * 320; at < 90 * 320; ++at)
        if (shot[at] != picture.pixels[at]) return false;
    return true;
}

TEST(TempFlicE2E, ASessionWithoutEditsLeavesTheFlicByteForByte) {
    const std::vector<test::Picture> pictures = test::pictures_of(kFrames);
    const std::string home = home_with_long_flic(pictures);
    const std::string shots = test::make_temp_dir();

    // A session that steps one frame on and draws a line there: the quit writes the frame
    // back, stores the new current frame and parks the picture.
    const Outcome stepped =
        run_script(home, "wait 2\nkey Right\nwait 2\ndrag 20 120 100 120\nwait 2\n");
    ASSERT_EQ(stepped.code, 0) << stepped.err;
    test::Picture drawn = pictures[kLeftAt + 1];
    for (int x = 20; x <= 100; ++x) drawn.pixels[size_t(120 * 320 + x)] = kDrawn;
    const std::vector<uint8_t> after_step = test::read_host_bytes(flic_path(home));
    const timespec written = modified(flic_path(home));

    // Two sessions that only look: the flic keeps every byte and is not even written.
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        const std::string shot = shots + "/look" + std::to_string(session) + ".png";
        const Outcome looked = run_script(home, "move 200 100\nwait 3\nshot " + shot + "\n");
        ASSERT_EQ(looked.code, 0) << looked.err;
        EXPECT_EQ(looked.err, "") << "no box was shown";
        const std::vector<uint8_t> shown = test::read_shot(shot).pixels;
        EXPECT_TRUE(shows_rows_of(shown, drawn)) << "the frame the last session left is shown";
        EXPECT_EQ(shown[size_t(120 * 320 + 60)], kDrawn) << "with its line";
        EXPECT_EQ(test::read_host_bytes(flic_path(home)), after_step);
        EXPECT_TRUE(same_time(modified(flic_path(home)), written));
    }

    // Stepping back is an edit of the flic's state: the header changes.
    const Outcome back = run_script(home, "wait 2\nkey Left\nwait 2\n");
    ASSERT_EQ(back.code, 0) << back.err;
    EXPECT_NE(test::read_host_bytes(flic_path(home)), after_step);
}

TEST(TempFlicE2E, AFlicDamagedInsideAFrameIsSetAsideAtStart) {
    const std::string home = home_with_long_flic(test::pictures_of(kFrames));
    std::vector<uint8_t> flic = test::read_host_bytes(flic_path(home));
    // Frame 200's first chunk claims far more bytes than its record holds.
    const uint32_t record = get32le(&flic[1204 + 8 * 200]);
    put32le(&flic[record + 16], 60000);
    test::write_host_file("C:\\KXT\\KXTEMP.FLX", flic);

    const Outcome run = run_script(home, "wait 2\nkey Enter\nwait 2\nkey Enter\nwait 2\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(count_of(run.err, "File mangled:"), 1) << run.err;
    EXPECT_EQ(count_of(run.err, "Damaged flic moved to"), 1) << run.err;
    EXPECT_EQ(test::read_host_bytes(home + "/KXT/KXTEMP.BAD"), flic);
}

}  // namespace
}  // namespace kx
