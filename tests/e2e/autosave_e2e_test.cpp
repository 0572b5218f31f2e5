// Sessions killed a few seconds after a change: the next start shows the stroke, and has the cel
// made before the kill, and not the cel released before it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/program_state.h"
#include "e2e/script_run.h"
#include "files/side_formats.h"
#include "platform/platform.h"

namespace kx::test {
namespace {

// Runs the script without waiting for it; returns the child's process id.
pid_t start_script(const std::string& home, const std::string& script_path) {
    pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(tool_path("kinetra-script").c_str(), "kinetra-script", "--home", home.c_str(),
              script_path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

bool wait_for_file(const std::string& path, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool wait_for_file_gone(const std::string& path, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The steps, the pointer parked over the control panel (so the tool hands back to the main
// loop), then a very long idle spell that a kill cuts short.
std::string then_long_idle(const std::string& steps) {
    std::string script = steps + "move 160 195\n";
    for (int i = 0; i < 200; ++i) script += "wait 1000000\n";
    return script;
}

std::string stroke_then_long_idle() {
    return then_long_idle(std::string(kDismissNotice) + "drag 100 100 200 150\n");
}

// Runs the script until `ready` says the moment has come, then kills it; false when the moment
// never came or the session ended by itself.
bool kill_when(const std::string& home, const std::string& script,
               bool (*ready)(const std::string&)) {
    const std::string work = make_temp_dir();
    std::ofstream(work + "/run.txt") << script;
    pid_t child = start_script(home, work + "/run.txt");
    if (child <= 0) return false;
    const bool came = ready(home);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return came && WIFSIGNALED(status);
}

std::string cel_file(const std::string& home) {
    return home + "/KXT/KXTEMP.CEL";
}

// A line ten pixels across clipped into a cel with Tab.
const std::string kMakeCel = "drag 100 100 109 100\nkey Tab\nwait 30\n";

TEST(AutosaveE2E, AStrokeSurvivesAKillAfterTheIdleSpell) {
    const std::string home = make_temp_dir();
    const std::string work = make_temp_dir();
    std::ofstream(work + "/run.txt") << stroke_then_long_idle();
    pid_t child = start_script(home, work + "/run.txt");
    ASSERT_GT(child, 0);
    const bool kept = wait_for_file(home + "/KXT/KXTEMP2.PIC", std::chrono::seconds(60));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(kept) << "no autosave came";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the session ended by itself, not by the kill";

    Outcome next = run_script(home, "move 160 195\nshot " + work + "/next.png\n");
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_EQ(next.err.find("truncated"), std::string::npos) << next.err;
    IndexedImage shot = read_shot(work + "/next.png");
    EXPECT_NE(shot.pixels[125 * 320 + 150], shot.pixels[60 * 320 + 40]) << "the stroke is gone";
}

// The stroke an autosave kept comes back at the next start; killed again before that session's
// own autosave, the one after still has it.
TEST(AutosaveE2E, AStrokeBroughtBackSurvivesASecondKill) {
    const std::string home = make_temp_dir();
    ASSERT_TRUE(kill_when(home, stroke_then_long_idle(), [](const std::string& h) {
        return wait_for_file(h + "/KXT/KXTEMP2.PIC", std::chrono::seconds(60));
    }));
    // A session kept busy by the pointer, so that it never idles long enough to autosave,
    // killed well past the start-up that brought the stroke back: when its shot half way shows
    // it got there, with far more moves still to come than the kill takes, however fast the build.
    const auto busy_moves = [](int count) {
        std::string moves;
        for (int i = 0; i < count; ++i) moves += "move " + std::to_string(150 + i % 2) + " 195\n";
        return moves;
    };
    const std::string busy =
        busy_moves(100000) + "shot " + home + "/half-way.png\n" + busy_moves(400000);
    ASSERT_TRUE(kill_when(home, busy, [](const std::string& h) {
        return wait_for_file(h + "/half-way.png", std::chrono::seconds(60));
    }));
    const std::string work = make_temp_dir();
    const Outcome next = run_script(home, "move 160 195\nshot " + work + "/next.png\n");
    ASSERT_EQ(next.code, 0) << next.err;
    const IndexedImage shot = read_shot(work + "/next.png");
    EXPECT_NE(shot.pixels[125 * 320 + 150], shot.pixels[60 * 320 + 40]) << "the stroke is gone";
}

TEST(AutosaveE2E, ACelMadeInASessionSurvivesAKillAfterTheIdleSpell) {
    const std::string home = make_temp_dir();
    ASSERT_TRUE(kill_when(
        home, then_long_idle(std::string(kDismissNotice) + kMakeCel),
        [](const std::string& h) { return wait_for_file(cel_file(h), std::chrono::seconds(60)); }));
    ensure_arena();
    set_program_home(home);
    scratch_files_fill(2);
    Cel* kept = cel_load(scratch_file(ScratchFile::cel));
    ASSERT_NE(kept, nullptr) << "the cel file is whole";
    EXPECT_EQ(kept->width, 10);
    EXPECT_EQ(kept->x, 100);
    EXPECT_EQ(kept->pixels[0], 250) << "the line's colour";
    cel_free(kept);

    // The next start brings it back, and its quit leaves it as it was.
    const std::vector<uint8_t> before = read_host_bytes(cel_file(home));
    const Outcome next = run_script(home, "wait 3\n");
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_EQ(read_host_bytes(cel_file(home)), before);
}

TEST(AutosaveE2E, ACelReleasedDoesNotComeBackAfterAKill) {
    const std::string home = make_temp_dir();
    ASSERT_EQ(run_script(home, std::string(kDismissNotice) + kMakeCel).code, 0);
    ASSERT_TRUE(std::filesystem::exists(cel_file(home)));
    ASSERT_TRUE(kill_when(home, then_long_idle("key c\nkey r\n"), [](const std::string& h) {
        return wait_for_file_gone(cel_file(h), std::chrono::seconds(60));
    }));
    const Outcome next = run_script(home, "wait 3\n");
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_FALSE(std::filesystem::exists(cel_file(home)));
}

}  // namespace
}  // namespace kx::test
