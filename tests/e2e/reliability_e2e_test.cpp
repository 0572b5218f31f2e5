// A disk that fills up while the user works: the program's files may grow no further than a
// limit set on the runner, as on a full disk. Quitting, closing and starting a new flic there
// must say that the work could not be saved, keep what was there whole, and never end as if
// all was well.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "script_run.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using test::count_of;
using test::kDismissNotice;
using test::Outcome;

const char kNotSaved[] = "Your work could not be saved.";

// Runs the script with files limited to `blocks` 512-byte blocks; writes past the limit come
// back short instead of ending the runner.
Outcome run_on_full_disk(const std::string& home, const std::string& script, int blocks) {
    const std::string work = test::make_temp_dir();
    std::ofstream(work + "/run.txt") << script;
    const std::string command = "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + "; " +
                                test::tool_path("kinetra-script") + " --home '" + home + "' '" +
                                work + "/run.txt' >'" + work + "/out' 2>'" + work +
                                "/err' </dev/null";
    const int status = std::system(command.c_str());
    Outcome run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = test::read_host_text(work + "/out");
    run.err = test::read_host_text(work + "/err");
    return run;
}

// A folder whose temporary flic is a new one and whose configuration is written.
std::string configured_home() {
    std::string home = test::make_temp_dir();
    EXPECT_EQ(test::run_script(home, kDismissNotice).code, 0);
    EXPECT_TRUE(fs::exists(home + "/KXT/KXTEMP.FLX"));
    return home;
}

// The flic and configuration as the full-disk run left them start again without a word.
void expect_clean_start(const std::string& home) {
    for (const auto& entry : fs::directory_iterator(home + "/KXT")) {
        const std::string kind = entry.path().extension().string();
        EXPECT_TRUE(kind != ".NEW" && kind != ".BAD") << entry.path() << " left behind";
    }
    const Outcome next = test::run_script(home, "wait 3\n");
    EXPECT_EQ(next.code, 0) << next.err;
    EXPECT_EQ(count_of(next.err, "truncated"), 0) << next.err;
    EXPECT_EQ(count_of(next.err, "mangled"), 0) << next.err;
    EXPECT_EQ(count_of(next.err, "isn't configured"), 0) << next.err;
    EXPECT_EQ(count_of(next.err, "Having trouble"), 0) << next.err;
}

int line_pixel(const std::string& shot) {
    return test::read_shot(shot).pixels[100 * 320 + 150];
}

// A quit that cannot save asks whether to quit anyway; on no the line drawn is still on the
// screen. The close at the end of the script cannot save either and ends with 1.
TEST(ReliabilityE2E, QuitAndCloseOnAFullDiskSaySoAndKeepThePicture) {
    const std::string home = configured_home();
    const std::string dir = test::make_temp_dir();
    const Outcome run = run_on_full_disk(home,
                                         "drag 100 100 200 100\nshot " + dir +
                                             "/before.png\nkey q\nkey y\nkey Enter\nkey n\nshot " +
                                             dir + "/after.png\n",
                                         8);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_GE(count_of(run.err, "Quit anyway?"), 1) << run.err;
    EXPECT_GE(count_of(run.err, kNotSaved), 2) << "asked at the quit, told at the close";
    ASSERT_NE(line_pixel(dir + "/before.png"), 0);
    EXPECT_EQ(line_pixel(dir + "/after.png"), line_pixel(dir + "/before.png"));
    expect_clean_start(home);
}

// Answering yes quits anyway; what was on disk before stays whole.
TEST(ReliabilityE2E, QuittingAnywayOnAFullDiskLeavesTheOldFlicWhole) {
    const std::string home = configured_home();
    const Outcome run =
        run_on_full_disk(home, "drag 100 100 200 100\nkey q\nkey y\nkey Enter\nkey y\n", 8);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_GE(count_of(run.err, "Quit anyway?"), 1) << run.err;
    expect_clean_start(home);
}

// FLIC NEW on a full disk keeps the flic it was asked to abandon, open and on the screen: when
// the old flic's edits cannot be written the command is refused, and when the new flic does not
// fit the old one is reopened.
TEST(ReliabilityE2E, NewFlicOnAFullDiskKeepsTheOldFlic) {
    struct Case {
        const char* what;
        std::string before;  // what the limited run does before FLIC NEW
        std::string message;
        std::string answers;  // the boxes FLIC NEW shows, dismissed
    };
    const std::vector<Case> cases = {
        {"edits that cannot be written", "drag 100 100 200 100\n", "The flic is left as it was.",
         "key Enter\nkey Enter\n"},
        {"a new flic that does not fit", "", "A new flic could not be made.",
         "key Enter\nkey Enter\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string home = configured_home();
        // Without the picture parked at the last close, the start has no edits to write back.
        if (c.before.empty()) fs::remove(home + "/KXT/KXTEMP2.PIC");
        const std::string dir = test::make_temp_dir();
        // The old flic's header block fits below the limit, a whole new flic does not.
        const Outcome run =
            run_on_full_disk(home,
                             c.before + "shot " + dir + "/before.png\nkey n\nkey y\n" + c.answers +
                                 "shot " + dir + "/after.png\n",
                             7);
        EXPECT_EQ(count_of(run.err, c.message), 1) << run.err;
        EXPECT_EQ(count_of(run.err, "New Flic - abandon current flic?"), 1) << run.err;
        EXPECT_EQ(line_pixel(dir + "/after.png"), line_pixel(dir + "/before.png"));
        expect_clean_start(home);
    }
}

// A close on a nearly full disk says the work could not be saved only when it was not: with room
// for the stroke's frame but not for the parked picture the stroke is in the flic and the close
// ends with 0; with no room at all it is lost and the close says so.
TEST(ReliabilityE2E, ACloseSaysItsWorkWasNotSavedOnlyWhenItWasNot) {
    struct Case {
        int room;
        bool saved;
    };
    for (const Case& c : {Case{0, false}, Case{30000, true}}) {
        SCOPED_TRACE(c.room);
        const std::string home = configured_home();
        // Without the picture parked at the last close, whose room the start would free.
        fs::remove(home + "/KXT/KXTEMP2.PIC");
        const std::string dir = test::make_temp_dir();
        // The start warns of the scratch space left and offers the drives; both are put away.
        const Outcome run = test::run_script(home, "key Enter\nkey 0\ndrag 100 100 200 100\n",
                                             "--disk-room " + std::to_string(c.room));
        EXPECT_EQ(run.code, c.saved ? 0 : 1) << run.err;
        EXPECT_EQ(count_of(run.err, kNotSaved), c.saved ? 0 : 2) << run.err;
        const Outcome next = test::run_script(home, "shot " + dir + "/next.png\n");
        EXPECT_EQ(next.code, 0) << next.err;
        EXPECT_EQ(line_pixel(dir + "/next.png") != 0, c.saved);
    }
}

}  // namespace
}  // namespace kx
