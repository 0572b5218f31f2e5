// A session killed a few seconds after a stroke: the next start shows the stroke.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "e2e/script_run.h"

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

// A stroke, the pointer parked over the control panel (so the tool hands back to the main
// loop), then a very long idle spell that a kill cuts short.
std::string stroke_then_long_idle() {
    std::string script = std::string(kDismissNotice) + "drag 100 100 200 150\nmove 160 195\n";
    for (int i = 0; i < 200; ++i) script += "wait 1000000\n";
    return script;
}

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

}  // namespace
}  // namespace kx::test
