// The windowed program told to stop by a signal (Ctrl+C in its terminal, or SIGTERM): it closes as
// closing the window does, keeping the stroke it brought back for the next start and ending with
// 0, instead of dying with the stroke lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "e2e/script_run.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

pid_t start_detached(const std::string& path, const std::vector<std::string>& args,
                     const std::string& data_home) {
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        if (!data_home.empty()) setenv("XDG_DATA_HOME", data_home.c_str(), 1);
        // Under the sanitizers, what the system's libraries keep is not the program's leak.
        const std::string leaks = test::source_path("tests/support/system_leaks.supp");
        setenv("LSAN_OPTIONS", ("suppressions=" + leaks).c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    return child;
}

// Whether the process has its own handler for the signal yet, as /proc shows it.
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// Waits for the child to end, up to the limit; -1 when it did not.
int wait_status(pid_t child, std::chrono::seconds limit) {
    const auto until = Clock::now() + limit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > until) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

// A stroke kept only by the autosave: the session is killed once the picture is parked, so the
// flic itself does not hold it yet.
void leave_a_stroke_in_the_autosave(const std::string& home) {
    const std::string work = test::make_temp_dir();
    std::string script = std::string(test::kDismissNotice) + "drag 100 100 200 150\nmove 160 195\n";
    for (int i = 0; i < 200; ++i) script += "wait 1000000\n";
    std::ofstream(work + "/run.txt") << script;
    const pid_t child =
        start_detached(test::tool_path("kinetra-script"), {"--home", home, work + "/run.txt"}, "");
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (!fs::exists(home + "/KXT/KXTEMP2.PIC") && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    ASSERT_TRUE(fs::exists(home + "/KXT/KXTEMP2.PIC")) << "no autosave came";
}

class WindowSignal : public testing::TestWithParam<int> {};

TEST_P(WindowSignal, ASignalClosesTheWindowAndKeepsTheStroke) {
    if (test::program_path().empty()) GTEST_SKIP() << "built without the windowed program";
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display to open the window on";
    const std::string data_home = test::make_temp_dir();
    const std::string home = data_home + "/kinetra";
    ASSERT_NO_FATAL_FAILURE(leave_a_stroke_in_the_autosave(home));

    const pid_t window = start_detached(test::program_path(), {}, data_home);
    ASSERT_GT(window, 0);
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (!catches(window, GetParam()) && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(kill(window, GetParam()), 0);
    const int status = wait_status(window, std::chrono::seconds(60));
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, or did not end";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    const std::string shot = test::make_temp_dir() + "/next.png";
    const test::Outcome next = test::run_script(home, "move 160 195\nshot " + shot + "\n");
    ASSERT_EQ(next.code, 0) << next.err;
    const IndexedImage picture = test::read_shot(shot);
    EXPECT_NE(picture.pixels[125 * 320 + 150], picture.pixels[60 * 320 + 40])
        << "the stroke is gone";
}

INSTANTIATE_TEST_SUITE_P(Signals, WindowSignal, testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                             return std::string(info.param == SIGINT ? "ctrl_c" : "sigterm");
                         });

}  // namespace
}  // namespace kx
